// Gamepads and typed text pass through the same input layer as keys, so the
// game reads one set of axes and buttons and a replay repeats them.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/test_util.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/ui_test_util.hpp"

using namespace engine;

// Plays scripted key, mouse, pad and text events and checks that the game sees one set of axes,
// keys and buttons whichever device they came from. A script line starts with its frame number,
// and frames count from 0, so after the first step(n) frame n - 1 was the last to run. The final
// test needs no scene: it parses script text, records it, loads it back and compares.
class GamepadTest : public UiTest {};

TEST_F(GamepadTest, RawAxesFromKeysAndFromAPadAreTheSame) {
    load("[]");
    struct Case {
        const char* lines;  // held from frame 2 to 6
        float h, v;
    } cases[] = {
        {"2-6 hold right", 1, 0},
        {"2 pad axis leftx 1\n6 pad axis leftx 0", 1, 0},
        {"2-6 pad hold dpright", 1, 0},
        {"2-6 hold a", -1, 0},
        {"2 pad axis leftx -0.8\n6 pad axis leftx 0", -1, 0},
        {"2-6 hold w", 0, 1},
        {"2 pad axis lefty -1\n6 pad axis lefty 0", 0, 1},  // SDL's stick y points down
        {"2-6 pad hold dpdown", 0, -1},
        {"2 pad axis leftx 0.4\n6 pad axis leftx 0", 0, 0},  // less than half way is no push
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Input and clock both start afresh for each case, so nothing stays held and the script's
        // frame numbers count from 0 again.
        input().reset();
        eng->time().reset();
        play(std::string("0 pad added\n") + c.lines + "\n");
        // Runs frames 0 to 3, with the push of frame 2 in force; the next four reach frame 7, past
        // the release at 6.
        step(4);
        // Compared exactly, since the raw axis has no values in between: a stick at -0.8 must read
        // -1.
        EXPECT_EQ(input().axis_raw("Horizontal"), c.h);
        EXPECT_EQ(input().axis_raw("Vertical"), c.v);
        step(4);
        EXPECT_EQ(input().axis_raw("Horizontal"), 0);
        EXPECT_EQ(input().axis_raw("Vertical"), 0);
    }
}

TEST_F(GamepadTest, StartPausesATriggerHoldsTheMouthAndTheRightStickAims) {
    load("[]");
    play("0 pad added\n2 mouse 0.5 0.5\n3 pad down start\n4 pad up start\n"
         "5 pad axis righttrigger 0.9\n8 pad axis righttrigger 0\n"
         "10 pad axis rightx 1\n40 pad axis rightx 0\n50 pad removed\n");
    step(4);  // frame 3 ran
    EXPECT_TRUE(input().key_down("escape"));
    step(1);
    EXPECT_TRUE(input().key_up("escape"));
    step(1);  // frame 5
    EXPECT_TRUE(input().mouse_button_down(0));
    step(2);
    EXPECT_TRUE(input().mouse_button(0));
    step(1);  // frame 8
    EXPECT_TRUE(input().mouse_button_up(0));
    step(2);  // frame 10: the stick starts pushing the pointer right
    // Read after frame 10 has run, so the ten frames that follow are ten full pushes.
    float x0 = input().mouse_position().x;
    step(10);
    // 1 screen height per second at full push: 720 px/s, 12 px a frame.
    EXPECT_NEAR(input().mouse_position().x - x0, 10 * 12.0f, 0.5f);
    EXPECT_NEAR(input().mouse_position().y, 360, 1e-3);
    step(40);
    EXPECT_FALSE(input().pad_connected());
}

// Both devices feed the one key, which stays down while either holds it. Each edge comes once:
// down with the first press at frame 2, up with the last release at frame 6.
TEST_F(GamepadTest, KeyboardAndPadHoldingTheSameKeyReleaseOnlyWhenBothLetGo) {
    load("[]");
    play("0 pad added\n2 down escape\n3 pad down start\n4 up escape\n6 pad up start\n");
    step(3);
    EXPECT_TRUE(input().key_down("escape"));
    step(1);  // frame 3: the pad joins; no second edge
    EXPECT_FALSE(input().key_down("escape"));
    step(1);  // frame 4: keyboard lets go, pad holds
    EXPECT_TRUE(input().key("escape"));
    EXPECT_FALSE(input().key_up("escape"));
    step(2);
    EXPECT_TRUE(input().key_up("escape"));
}

TEST(InputScriptText, PadAndTextLinesParseRecordAndReplay) {
    auto s = InputScript::parse(
        "rexdays-input 1\n5 text 32\n6 text a%20b%23c%25\n7 pad 1 axis lefty -0.25\n8-10 pad hold a\n9 pad 2 removed\n",
        "t");
    ASSERT_EQ(s.at(5)->size(), 1u);
    EXPECT_EQ((*s.at(5))[0].key, "32");
    // A space, # and % in typed text are written as %20, %23 and %25.
    EXPECT_EQ((*s.at(6))[0].key, "a b#c%");
    const auto& ax = (*s.at(7))[0];
    EXPECT_EQ(ax.type, InputEvent::Type::pad_axis);
    // The pad's number travels in the same field as a touch's finger id.
    EXPECT_EQ(ax.finger, 1);
    EXPECT_FLOAT_EQ(ax.x, -0.25f);
    // A hold line becomes two events, a press at its first frame and a release at its last.
    EXPECT_EQ((*s.at(8))[0].type, InputEvent::Type::pad_down);
    EXPECT_EQ((*s.at(10))[0].type, InputEvent::Type::pad_up);
    EXPECT_EQ((*s.at(9))[0].type, InputEvent::Type::pad_removed);

    testutil::TempDir d;
    {
        InputRecorder rec;
        ASSERT_TRUE(rec.open(d.file("r.txt"), 800, 600));
        for (long long f = 0; f < 12; ++f)
            if (auto* ev = s.at(f)) rec.frame(f, *ev, std::nullopt);
        rec.close(12);
    }
    auto back = InputScript::load(d.file("r.txt"));
    for (long long f = 0; f < 12; ++f) {
        // Presence is compared before contents, because a frame without events gives null and must
        // not be dereferenced.
        ASSERT_EQ(bool(back.at(f)), bool(s.at(f))) << f;
        if (s.at(f)) {
            EXPECT_EQ(*back.at(f), *s.at(f)) << f;
        }
    }

    // One fault in each: an axis value of 2, an unknown pad word, a hold without a range of
    // frames, and a % code cut short.
    for (const char* bad : {"rexdays-input 1\n5 pad axis leftx 2\n", "rexdays-input 1\n5 pad wiggle\n",
                            "rexdays-input 1\n5 pad hold a\n", "rexdays-input 1\n5 text a%2\n"}) {
        EXPECT_THROW(InputScript::parse(bad, "bad"), std::runtime_error) << bad;
    }
}

// The player's bindings: a mapped key reads as its new name, a key mapped to
// "" reads as nothing, a pad button reads as the key its map names, the raw
// keys and buttons pressed stay visible, and the stored codes round-trip.
TEST(Bindings, MappedKeysAndPadButtonsReadAsTheirNewNames) {
    using E = engine::InputEvent;
    engine::Input in;
    in.set_key_map({{"j", "space"}, {"space", ""}});
    in.set_pad_map({{"y", "r"}, {"start", "escape"}});
    auto key = [](E::Type t, const char* k) {
        E e;
        e.type = t;
        e.key = k;
        return e;
    };
    in.begin_frame({key(E::Type::key_down, "j"), key(E::Type::key_down, "space"), key(E::Type::pad_down, "y")}, 100, 100);
    EXPECT_TRUE(in.key_down("space"));
    EXPECT_FALSE(in.key_down("j"));
    EXPECT_TRUE(in.key_down("r")) << "the pad's y";
    EXPECT_EQ(in.physical_keys_down(), (std::vector<std::string>{"j", "space"}));
    EXPECT_EQ(in.pad_buttons_down(), (std::vector<std::string>{"y"}));
    in.begin_frame({key(E::Type::key_up, "space")}, 100, 100);
    EXPECT_TRUE(in.key("space")) << "the physical space is nothing: j still holds space";
    in.set_key_map({});
    EXPECT_FALSE(in.key("space")) << "a new map lets go of what the old one held";
    in.begin_frame({key(E::Type::pad_down, "a")}, 100, 100);
    EXPECT_FALSE(in.key("space")) << "a is no longer in the pad's map";
    EXPECT_EQ(engine::Input::default_pad_map().at("a"), "space");

    for (const char* k : {"a", "j", "space", "escape", "left", "left_shift", "f"}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(engine::Input::key_from_code(engine::Input::key_code(k)), k);
    }
    for (const char* b : {"a", "start", "back", "dpleft", "leftshoulder"}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(engine::Input::pad_button_from_code(engine::Input::pad_button_code(b)), b);
    }
    EXPECT_EQ(engine::Input::key_code("no such key"), -1);
    EXPECT_EQ(engine::Input::pad_button_from_code(999), "");
}
