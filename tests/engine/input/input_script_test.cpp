// Input scripts, version 2: screen-size changes and settings that alter play
// are events of the script, the `end` line is required (a file cut short is
// refused), and version 1 files replay as they always did.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"
#include "engine/input/input_script.hpp"

using engine::InputEvent;
using engine::InputScript;
using testutil::run_game;
using testutil::TempDir;

namespace {

// Uses at() and not operator[], so a dump without a state_hash throws and fails the test. Two runs
// can't pass as equal because both hashes are absent.
std::string hash_of(const std::string& dump_path) {
    return nlohmann::json::parse(testutil::read_file(dump_path)).at("state_hash").get<std::string>();
}

}  // namespace

TEST(InputScriptV2, ScreenAndSettingEventsAndARequiredEnd) {
    auto s = InputScript::parse(R"(rexdays-input 2
screen 1280 720
0 setting touch_screen on
5-40 hold right
21 screen 800 500
51 screen 1024 300
end 90
)", "v2.txt");
    EXPECT_EQ(s.version, 2);
    EXPECT_EQ(s.length, 90);
    EXPECT_TRUE(s.warnings.empty());
    // An assertion and not an expectation, because at() returns a null pointer for a frame without
    // events and the next lines dereference it.
    ASSERT_NE(s.at(21), nullptr);
    EXPECT_EQ(s.at(21)->at(0).type, InputEvent::Type::screen);
    // A screen event carries its width in x and its height in y. A setting event carries its name
    // in key and its value in x, where "on" reads as 1.
    EXPECT_EQ(s.at(21)->at(0).x, 800.0f);
    EXPECT_EQ(s.at(51)->at(0).y, 300.0f);
    EXPECT_EQ(s.at(0)->at(0).type, InputEvent::Type::setting);
    EXPECT_EQ(s.at(0)->at(0).key, "touch_screen");
    EXPECT_EQ(s.at(0)->at(0).x, 1.0f);

    // Each row pairs a script that must be refused with a fragment of the message it must give, so
    // a script refused for the wrong reason still fails.
    struct { const char* text; const char* says; } bad[] = {
        {"rexdays-input 2\nscreen 1280 720\n5-40 hold right\n", "no \"end FRAMES\" line"},  // cut at a line boundary
        {"rexdays-input 2\n5 press a\nend 10\n11 press b\n", "nothing may follow"},
        {"rexdays-input 2\n50 press a\nend 10\n", "comes before the last event"},
        {"rexdays-input 2\n5 screen 10 10\nend 10\n", "screen WIDTH HEIGHT"},
        {"rexdays-input 2\n5 setting sound on\nend 10\n", "unknown setting"},
        {"rexdays-input 2\n5 setting touch_screen maybe\nend 10\n", "on or off"},
        {"rexdays-input 2\n1000000000000 press a\nend 10\n", "beyond"},
        {"rexdays-input 2\nend 99999999999999999\n", "end FRAMES"},
        {"rexdays-input 1\n5 screen 800 600\n", "unknown command"},  // version 1 has no such events
        {"rexdays-input 3\nend 1\n", "unsupported input script version 3"},
    };
    for (const auto& b : bad) {
        try {
            // Reaching the line after this call means the script was accepted. ADD_FAILURE records
            // that without leaving the loop, so the remaining rows still run.
            InputScript::parse(b.text, "b.txt");
            ADD_FAILURE() << "accepted: " << b.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << b.text << "\n" << e.what();
        }
    }
}

TEST(InputScriptV2, AVersion1FileWithoutAnEndPlaysAsBeforeWithAWarning) {
    auto cut = InputScript::parse("rexdays-input 1\n10-20 hold right\n30 press space\n", "old.txt");
    // The length is a frame count, not the number on the last line: the press at 30 gives 32.
    EXPECT_EQ(cut.length, 32);  // up to its last event, as version 1 always read it
    ASSERT_EQ(cut.warnings.size(), 1u);
    EXPECT_NE(cut.warnings[0].find("old.txt"), std::string::npos);
    auto whole = InputScript::parse("rexdays-input 1\n10-20 hold right\nend 100\n", "old.txt");
    EXPECT_EQ(whole.length, 100);
    EXPECT_TRUE(whole.warnings.empty());
}

TEST(InputScriptV2, CommandLineRefusesCutScriptsAndFramesOutOfRange) {
    TempDir d;
    std::string scene = testutil::fixture("mover.json");
    // The script files are written into d while this table is built, and the value write() returns
    // goes straight into the arguments. Exit code 2 goes with a refused command line or script, 0
    // with a run that played. The first --frames value does not fit in 64 bits, while
    // 1000000000001 does and is just one above the limit, so the two rows test different bounds.
    struct { std::string args; int code; const char* says; } cases[] = {
        {"--headless --input '" + d.write("cut.txt", "rexdays-input 2\nscreen 1280 720\n10-80 hold right\n") + "'", 2,
         "cut.txt: no \"end FRAMES\" line"},
        {"--headless --frames 99999999999999999999", 2, "--frames 99999999999999999999 is out of range"},
        {"--headless --frames 1000000000001", 2, "out of range (at most 1000000000000)"},
        {"--headless --frames +5", 2, "--frames needs a whole number"},
        // A version 1 file without its end still plays, and says it may be cut short.
        {"--headless --scene '" + scene + "' --input '" + d.write("old.txt", "rexdays-input 1\n10-20 hold right\n") + "'",
         0, "old.txt: no \"end FRAMES\" line: played up to its last event, frame 20"},
    };
    for (auto& c : cases) {
        auto r = run_game(c.args, d);
        EXPECT_EQ(r.exit_code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(InputScriptV2, AWindowRunWithTwoResizesReplaysHeadlessToTheSameHash) {
    // Recorded in a window (the offscreen video driver) that the fixture
    // resizes at frames 20 and 50; the replay has no window at all.
    TempDir d;
    std::string scene = testutil::fixture("screen_probe.json");
    auto a = run_game("--scene '" + scene + "' --frames 90 --record '" + d.file("rec.txt") + "' --dump '" +
                          d.file("a.json") + "'",
                      d);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    std::string rec = testutil::read_file(d.file("rec.txt"));
    // rfind with position 0 can match only at the very start, so this checks that the recording
    // begins with the version line.
    EXPECT_EQ(rec.rfind("rexdays-input 2\n", 0), 0u) << rec;
    EXPECT_NE(rec.find(" screen 800 500\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find(" screen 1024 300\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find("0 setting touch_screen off\n"), std::string::npos) << rec;
    // The newlines on both sides pin the whole line, and 90 is the --frames value the recording
    // run was given.
    EXPECT_NE(rec.find("\nend 90\n"), std::string::npos) << rec;

    // No --frames is passed here, so the length has to come from the recording itself.
    auto b = run_game("--headless --scene '" + scene + "' --input '" + d.file("rec.txt") + "' --dump '" +
                          d.file("b.json") + "'",
                      d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    EXPECT_EQ(hash_of(d.file("a.json")), hash_of(d.file("b.json")));
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("b.json")));
    // Guards against a loop that checks nothing: if no object has the path "sonda", the
    // expectations inside never run and only this flag shows it.
    bool found = false;
    for (auto& o : dump["objects"])
        if (o["path"] == "sonda") {
            found = true;
            auto& seen = o["components"][0]["fields"]["seen"];
            // Three entries are needed before seen[2] may be indexed. Entry 1 holds the first
            // resize, 800 wide, and entry 2 the second, 300 high.
            ASSERT_EQ(seen.size(), 3u) << seen;
            EXPECT_EQ(seen[1][0], 800.0);
            EXPECT_EQ(seen[2][1], 300.0);
        }
    EXPECT_TRUE(found);

    // Without the screen events the replay is another run: the test sees the fault.
    std::string no_resize;
    // Copies the recording line by line, newline included, and drops the resize events. The space
    // before "screen" matters: "21 screen 800 500" goes, while a size line that starts with
    // "screen" and the touch_screen setting both stay. The text must end in a newline, because
    // npos + 1 wraps to 0 and the scan would start again.
    for (size_t at = 0; at < rec.size();) {
        size_t nl = rec.find('\n', at);
        std::string line = rec.substr(at, nl - at + 1);
        if (line.find(" screen ") == std::string::npos) no_resize += line;
        at = nl + 1;
    }
    d.write("plain.txt", no_resize);
    auto c = run_game("--headless --scene '" + scene + "' --input '" + d.file("plain.txt") + "' --dump '" +
                          d.file("c.json") + "'",
                      d);
    ASSERT_EQ(c.exit_code, 0) << c.output;
    // Differing hashes show that the state hash depends on the resizes, which gives the equality
    // checked earlier its meaning.
    EXPECT_NE(hash_of(d.file("a.json")), hash_of(d.file("c.json")));
}

TEST(InputScriptV2, AReplayPlaysOnTheTouchScreenItsRecordingHad) {
    TempDir d;
    std::string scene = testutil::fixture("screen_probe.json");
    // Plays one script and returns the touch_screen value the probe object dumped. Each call
    // overwrites t.txt and t.json. The exit code is checked with EXPECT because a fatal ASSERT
    // returns no value and would not compile in a lambda that returns bool.
    auto touch_seen = [&](const std::string& script) {
        auto r = run_game("--headless --scene '" + scene + "' --input '" + d.write("t.txt", script) + "' --dump '" +
                              d.file("t.json") + "'",
                          d);
        EXPECT_EQ(r.exit_code, 0) << r.output;
        auto dump = nlohmann::json::parse(testutil::read_file(d.file("t.json")));
        for (auto& o : dump["objects"])
            if (o["path"] == "sonda") return o["components"][0]["fields"]["touch_screen"].get<bool>();
        // The failure is recorded explicitly because false is also a valid answer, the one two of
        // the calls below expect.
        ADD_FAILURE() << "no probe";
        return false;
    };
    // The command line is the same for "on" and "off", so the differing results can come only from
    // the script's setting line.
    EXPECT_TRUE(touch_seen("rexdays-input 2\nscreen 1280 720\n0 setting touch_screen on\nend 5\n"));
    EXPECT_FALSE(touch_seen("rexdays-input 2\nscreen 1280 720\n0 setting touch_screen off\nend 5\n"));
    EXPECT_FALSE(touch_seen("rexdays-input 1\nscreen 1280 720\nend 5\n"));  // headless: none, as before
}
