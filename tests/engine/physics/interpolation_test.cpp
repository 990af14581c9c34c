// Moving bodies drawn between physics steps on a display faster than 60 Hz.
#include <cmath>

#include "physics_scene.hpp"

using namespace engine;
using ps::obj;

namespace {

// Frames of 1/120 s: a step every second frame.
constexpr double kHalfStep = Time::kFixedStep / 2;

class Interpolation : public PhysicsTest {
public:
    void configure(EngineConfig& cfg) override { cfg.interpolate = 1; }

    // A box sliding right at 6 units/s with no gravity, a marker child, and a
    // second box turning on the spot.
    void load_sliders() {
        load(ps::list({obj("slider", {0, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::box({1, 1})}, "",
                           {obj("marker", {0, 1}, {})}),
                       obj("spinner", {5, 0}, {ps::rb("dynamic", "\"gravity_scale\": 0"), ps::box({1, 1})})}));
        body("slider")->set_velocity({6, 0});
        body("spinner")->set_angular_velocity(90);
    }
    void half_frame() { eng->frame(kHalfStep); }
    Vec2 drawn(const std::string& path) {
        Vec3 p = find(path)->drawn_position();
        return {p.x, p.y};
    }
};

class NoInterpolationHeadless : public Interpolation {
public:
    void configure(EngineConfig&) override {}  // the default: headless draws the steps as they are
};

}  // namespace

TEST_F(Interpolation, BodiesAreDrawnMovingEvenlyBetweenStepsWhileTransformsKeepTheTruePose) {
    load_sliders();
    step(2);  // running, and a step behind to blend from
    std::vector<float> xs, child_xs, angles, true_xs;
    for (int i = 0; i < 8; ++i) {
        half_frame();
        xs.push_back(drawn("slider").x);
        child_xs.push_back(find("slider/marker")->drawn_position().x);
        const Mat4 m = find("spinner")->drawn_matrix();
        angles.push_back(std::atan2(m[0].y, m[0].x) * 180.0f / 3.14159265f);
        true_xs.push_back(pos("slider").x);
        // What game code reads is the step's pose, never a blend.
        EXPECT_EQ(pos("slider").x, body("slider")->position().x) << "frame " << i;
        EXPECT_EQ(find("slider/marker")->position().x, pos("slider").x) << "frame " << i;
    }
    // Every frame advances by half a step's travel (6 / 120 = 0.05): no
    // stairs of a whole step and a standstill.
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i] - xs[i - 1], 0.05f, 1e-4f) << "frame " << i;
        EXPECT_NEAR(child_xs[i] - child_xs[i - 1], 0.05f, 1e-4f) << "the child rides with its body, frame " << i;
        EXPECT_NEAR(angles[i] - angles[i - 1], 0.75f, 0.01f) << "frame " << i;  // less a little angular drag
    }
    // Stairs in the transforms: a step every second frame.
    for (size_t i = 2; i < true_xs.size(); ++i)
        EXPECT_NEAR(std::fabs(true_xs[i] - true_xs[i - 1]) + std::fabs(true_xs[i - 1] - true_xs[i - 2]), 0.1f, 1e-4f);
    // The body itself is where the steps put it: 2 + 4 steps at 0.1 each.
    EXPECT_NEAR(body("slider")->position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(pos("slider").x, 0.6f, 1e-4f);
    EXPECT_NEAR(drawn("slider").x, 0.5f, 1e-4f);  // right after a step: drawn where the step began
}

TEST_F(Interpolation, TheSimulationIsTheSameWithAndWithoutIt) {
    // Physics never sees a blend: after the same game time, bodies stand
    // exactly where they stand with whole-step frames.
    auto run = [&](bool halves) {
        load_sliders();
        body("slider")->set_velocity({6, 3});
        for (int i = 0; i < 60; ++i) halves ? (half_frame(), half_frame()) : step(1);
        return std::pair(body("slider")->position(), body("spinner")->world_angle());
    };
    auto a = run(true);
    auto b = run(false);
    EXPECT_EQ(a.first.x, b.first.x);
    EXPECT_EQ(a.first.y, b.first.y);
    EXPECT_EQ(a.second, b.second);
}

TEST_F(Interpolation, AMoveByGameCodeBetweenStepsIsKeptNotBlendedAway) {
    load_sliders();
    step(2);
    half_frame();
    // Game code teleports the box in a frame without a step...
    find("slider")->set_position({20, 4, 0});
    half_frame();  // a step: it starts from the new place
    EXPECT_NEAR(drawn("slider").x, 20.0f, 1e-4f) << "the blend must not drag it back";
    half_frame();
    EXPECT_NEAR(body("slider")->position().x, 20.1f, 1e-4f);
    // ...and it slides on from there with no smear from the old place.
    EXPECT_NEAR(drawn("slider").x, 20.05f, 1e-4f);
    EXPECT_NEAR(drawn("slider").y, 4.0f, 1e-4f);
}

TEST_F(Interpolation, AMoveByGameCodeInAFrameWithoutAStepIsDrawnWhereItWasPut) {
    load_sliders();
    step(2);
    half_frame();
    half_frame();  // a step
    find("slider")->set_position({-3, 1, 0});
    half_frame();  // no step
    EXPECT_NEAR(drawn("slider").x, -3.0f, 1e-4f);
    EXPECT_NEAR(drawn("slider/marker").y, 2.0f, 1e-4f);
}

TEST_F(NoInterpolationHeadless, HeadlessFramesShowTheStepsAsTheyAre) {
    load_sliders();
    step(2);
    half_frame();
    float a = drawn("slider").x;
    half_frame();
    float b = drawn("slider").x;
    half_frame();
    float c = drawn("slider").x;
    // Stairs: one frame with a step, one without.
    EXPECT_NEAR(std::fabs(b - a) + std::fabs(c - b), 0.1f, 1e-4f);
    EXPECT_TRUE(a == b || b == c);
}
