// Easing curves: every curve starts at 0 and ends at 1, and passes the value
// the curve's formula gives at a point where the curves differ.
#include <gtest/gtest.h>

#include "engine/tween/ease.hpp"

using engine::tween::Ease;

TEST(Ease, EndsAndOnePointPerCurve) {
    // In and out curves at the middle; in-out curves (0.5 at the middle) at a quarter.
    struct { Ease ease; float t; float expected; } cases[] = {
        {Ease::linear, 0.5f, 0.5f},
        {Ease::in_sine, 0.5f, 0.2928932f},    {Ease::out_sine, 0.5f, 0.7071068f},
        {Ease::in_out_sine, 0.25f, 0.1464466f},
        {Ease::in_quad, 0.5f, 0.25f},         {Ease::out_quad, 0.5f, 0.75f},
        {Ease::in_out_quad, 0.25f, 0.125f},
        {Ease::in_cubic, 0.5f, 0.125f},       {Ease::out_cubic, 0.5f, 0.875f},
        {Ease::in_out_cubic, 0.25f, 0.0625f},
        {Ease::in_expo, 0.5f, 0.03125f},      {Ease::out_expo, 0.5f, 0.96875f},
        {Ease::in_out_expo, 0.25f, 0.015625f},
        {Ease::in_circ, 0.5f, 0.1339746f},    {Ease::out_circ, 0.5f, 0.8660254f},
        {Ease::in_out_circ, 0.25f, 0.0669873f},
        // The back curves overshoot: below 0 early, above 1 late.
        {Ease::in_back, 0.5f, -0.0876975f},   {Ease::out_back, 0.5f, 1.0876975f},
        {Ease::in_out_back, 0.25f, -0.0996818f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(engine::tween::ease_name(c.ease));
        EXPECT_NEAR(engine::tween::ease(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(engine::tween::ease(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(engine::tween::ease(c.ease, c.t), c.expected, 1e-5);
        // In-out curves are symmetric about the middle.
        if (c.t == 0.25f) {
            EXPECT_NEAR(engine::tween::ease(c.ease, 0.5f), 0.5f, 1e-6);
        }
        EXPECT_EQ(engine::tween::ease_from_name(engine::tween::ease_name(c.ease)), c.ease);
    }
    EXPECT_EQ(engine::tween::ease(Ease::out_back, 2.0f), 1.0f) << "progress is clamped";
    EXPECT_FALSE(engine::tween::ease_from_name("outSine").has_value());
}
