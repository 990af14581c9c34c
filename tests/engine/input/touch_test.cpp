// Touches and the mouse are separate devices: a finger never presses, lifts
// or moves the mouse, so lifting the move-stick finger is no mouse-up for
// whatever reads the mouse button (the rex's mouth without sticks).
#include <gtest/gtest.h>

#include "engine/input/input.hpp"

using namespace engine;

namespace {
InputEvent finger(int id, InputEvent::Phase ph, float x, float y) {
    InputEvent e;
    e.type = InputEvent::Type::touch;
    e.finger = id;
    e.phase = ph;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

TEST(Touches, NeverActAsTheMouseAndACancelledOneIsGoneTheNextFrame) {
    using P = InputEvent::Phase;
    Input in;
    const std::vector<std::vector<InputEvent>> frames = {
        {finger(1, P::began, 0.2f, 0.8f)},
        {finger(1, P::moved, 0.3f, 0.8f), finger(2, P::began, 0.8f, 0.7f)},
        {finger(1, P::ended, 0.3f, 0.8f)},
        {finger(2, P::cancelled, 0.8f, 0.7f)},
        {},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        in.begin_frame(frames[f], 1000, 500);
        SCOPED_TRACE(f);
        EXPECT_FALSE(in.mouse_present());
        EXPECT_FALSE(in.mouse_button(0));
        EXPECT_FALSE(in.mouse_button_down(0));
        EXPECT_FALSE(in.mouse_button_up(0));
        EXPECT_EQ(in.mouse_position(), Vec2(0, 0));
    }
    // Frame by frame: the lift and the cancel are seen once, then the finger is gone.
    in.reset();
    in.begin_frame(frames[0], 1000, 500);
    in.begin_frame(frames[1], 1000, 500);
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_NEAR(in.touches()[0].position.x, 300, 1e-3f);
    EXPECT_NEAR(in.touches()[0].position.y, 100, 1e-3f);
    in.begin_frame(frames[2], 1000, 500);
    EXPECT_EQ(in.touches()[0].phase, P::ended);
    EXPECT_EQ(in.touches()[1].phase, P::stationary);
    in.begin_frame(frames[3], 1000, 500);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches()[0].phase, P::cancelled);
    in.begin_frame(frames[4], 1000, 500);
    EXPECT_EQ(in.touch_count(), 0);
}
