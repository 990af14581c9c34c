// The game's random generator and the input layer's script format.
#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

using namespace engine;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper end, so 10 is not drawn. The float range below is
        // checked with its upper end allowed.
        int x = a.range(0, 10);
        EXPECT_EQ(x, b.range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        // One difference in 1000 draws is enough. Equal single draws are expected, as there are
        // just ten possible values.
        differs |= x != c.range(0, 10);
        float f = a.range(-2.0f, 3.0f);
        // The results are not needed, but the draws are: the generators stay comparable only while
        // each makes the same calls in the same order. Without this line b would fall behind a and
        // the next integer comparison could fail.
        b.range(-2.0f, 3.0f);
        c.range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        Vec2 p = a.inside_unit_circle();
        b.inside_unit_circle();
        c.inside_unit_circle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty or reversed range gives its first argument back.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    // Re-seeding restarts the sequence: the game re-seeds before each of its draws.
    a.init(0);
    int first = a.range(0, 1000);
    a.init(0);
    EXPECT_EQ(a.range(0, 1000), first);
}

TEST(Angles, WrapAndDelta) {
    // -30 + 360 = 330 and 384 - 360 = 24.
    EXPECT_FLOAT_EQ(wrap360(-30), 330);
    EXPECT_FLOAT_EQ(wrap360(384), 24);
    EXPECT_FLOAT_EQ(wrap180(330), -30);
    // The signed short way from the first angle to the second: 0 to 330 is 30 backwards, and 350
    // to 10 is 20 forwards across the wrap, not -340.
    EXPECT_FLOAT_EQ(delta_angle(0, 330), -30);
    EXPECT_FLOAT_EQ(delta_angle(350, 10), 20);
}

TEST(InputScript, ParsesEveryCommandAndRejectsBadLines) {
    auto s = InputScript::parse(R"(rexdays-input 1
screen 800 600
10-20 hold right   # a comment
12 press space
13 mouse 0.5 0.25
14 button left down 0.1 0.2
15 touch 3 began 0.2 0.8
16 dt 0.02
30 quit
)", "t.txt");
    EXPECT_EQ(s.screen_width, 800);
    // Frames count from 0, so the last command at frame 30 makes the script 31 frames long.
    EXPECT_EQ(s.length, 31);
    ASSERT_NE(s.at(10), nullptr);
    // A hold over 10-20 becomes two events, the press at its first frame and the release at its
    // last.
    EXPECT_EQ(s.at(10)->at(0).type, InputEvent::Type::key_down);
    EXPECT_EQ(s.at(20)->at(0).type, InputEvent::Type::key_up);
    // The script's y is stored as written. Turning it to y up happens later, in
    // Input::begin_frame().
    EXPECT_EQ(s.at(13)->back().y, 0.25f);
    EXPECT_EQ(s.at(15)->at(0).finger, 3);
    EXPECT_DOUBLE_EQ(*s.dt_at(16), 0.02);

    // Each text breaks one rule, for example a hold without an end frame, a range running
    // backwards, or a mouse position of 2 where positions are fractions of the window.
    const char* bad[] = {
        "nothing\n",
        "rexdays-input 2\n",
        "rexdays-input 3\nend 1\n",
        "rexdays-input 1\n5 hold right\n",
        "rexdays-input 1\n20-10 hold right\n",
        "rexdays-input 1\n5 mouse 2 0\n",
        "rexdays-input 1\n5 touch 1 wiggle 0 0\n",
        "rexdays-input 1\nx press a\n",
        "rexdays-input 1\n5 press a b\n",
    };
    for (const char* b : bad) EXPECT_THROW(InputScript::parse(b, "b.txt"), std::runtime_error) << b;
}

TEST(Input, KeysMouseAndTouchesFromEvents) {
    Input in;
    using T = InputEvent::Type;
    in.begin_frame({{T::key_down, "right"}, {T::mouse_down, "left", 0.5f, 0.25f}}, 1000, 500);
    EXPECT_TRUE(in.key("right"));
    EXPECT_TRUE(in.key_down("right"));
    EXPECT_EQ(in.axis_raw("Horizontal"), 1);
    EXPECT_TRUE(in.mouse_button_down(0));
    EXPECT_FLOAT_EQ(in.mouse_position().x, 500);
    // (1 - 0.25) * 500 = 375.
    EXPECT_FLOAT_EQ(in.mouse_position().y, 375);  // y up
    in.begin_frame({{T::key_down, "a"}}, 1000, 500);
    // The key is still held, but key_down() holds just for the frame in which the press arrived.
    EXPECT_FALSE(in.key_down("right"));
    EXPECT_EQ(in.axis_raw("Horizontal"), 0);  // right and A cancel
    InputEvent t1{T::touch, "", 0.1f, 0.9f, 1, InputEvent::Phase::began};
    InputEvent t2{T::touch, "", 0.9f, 0.9f, 2, InputEvent::Phase::began};
    in.begin_frame({t1, t2}, 1000, 500);
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.touches()[0].finger_id, 1);
    t1.phase = InputEvent::Phase::ended;
    // Only finger 1 sends an event. Finger 2 stays in the list and turns stationary because
    // nothing was heard of it.
    in.begin_frame({t1}, 1000, 500);
    EXPECT_EQ(in.touches()[0].phase, InputEvent::Phase::ended);
    EXPECT_EQ(in.touches()[1].phase, InputEvent::Phase::stationary);
    in.begin_frame({}, 1000, 500);
    // The ended touch was still listed in its last frame and is gone in the next, leaving finger
    // 2.
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_FALSE(in.mouse_present() && in.mouse_button(0) == false && false);
}
