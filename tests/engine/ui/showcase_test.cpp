// The UI showcase played from the command line with a replayed script: the
// menu's controls react, and a recorded run replays to the same state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"

using testutil::run_game;
using testutil::TempDir;

namespace {

// Screen 1280 x 720 (16:9): canvas units / 1920 and / 1080 give the positions.
const char* kMenuScript = R"(rexdays-input 1
screen 1280 720
# hover the play button, click it
5 mouse 0.5 0.1157
8 button left down 0.5 0.1157
9 button left up 0.5 0.1157
# drag the level select one page on (from +300 to -300 units)
20 button left down 0.65625 0.6019
21 mouse 0.64 0.6019
22 mouse 0.62 0.6019
23 mouse 0.58 0.6019
24 mouse 0.53 0.6019
25 mouse 0.47 0.6019
26 mouse 0.41 0.6019
27 mouse 0.36 0.6019
28 mouse 0.34375 0.6019
29 button left up 0.34375 0.6019
# level 5 is open, level 7 locked
70 button left down 0.2656 0.6019
71 button left up 0.2656 0.6019
80 button left down 0.5781 0.6019
81 button left up 0.5781 0.6019
# the cheat field: 32, confirmed
90 button left down 0.151 0.3611
91 button left up 0.151 0.3611
93 text 3
94 text 2
95 text 9
97 press return
end 110
)";

// Looks up the object by its full path, then its first component of the given type. When either is
// missing the result is a null value; reading a key from it gives null again, so the caller's
// comparison fails with a message instead of crashing.
nlohmann::json component(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == type) return c["fields"];
    return nullptr;
}

}  // namespace

TEST(UiShowcase, TheMenuReactsToAReplayedScriptAndReplaysExactly) {
    TempDir d;
    std::string scene = testutil::fixture("ui_showcase.json");
    std::string script = d.write("menu.txt", kMenuScript);
    // The game runs as a process of its own, and the paths are quoted for the shell. This run
    // plays the handwritten script and records its input at the same time, for the second run to
    // use.
    auto a = run_game("--headless --scene '" + scene + "' --input '" + script + "' --record '" + d.file("rec.txt") +
                          "' --dump '" + d.file("a.json") + "'",
                      d);
    // Checked before the dump is parsed, so that a failed run shows its output and not a parse
    // error.
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
    // The play click, level 5 (not the locked 7) and the confirmed field.
    EXPECT_EQ(component(dump, "Main Camera", "test_click_target")["calls"], 3);
    auto play = component(dump, "Canvas_menu/play_btn", "test_pointer_log");
    EXPECT_EQ(play["enters"], 1);
    EXPECT_EQ(play["clicks"], 1);
    EXPECT_EQ(component(dump, "Canvas_menu/levelky/levs", "ScrollView")["page"], 1);
    // The script types 3, 2 and 9, but the last digit does not get into the field.
    EXPECT_EQ(component(dump, "Canvas_menu/cheat_menu/unlock_input", "InputField")["text"], "32");
    EXPECT_EQ(component(dump, "Main Camera", "test_click_target")["last"], "lev005");

    // The same scene again, now fed with the recording in place of the script.
    auto b = run_game("--headless --scene '" + scene + "' --input '" + d.file("rec.txt") + "' --dump '" +
                          d.file("b.json") + "'",
                      d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    auto dump_b = nlohmann::json::parse(testutil::read_file(d.file("b.json")));
    // The hashes stand for the final state as a whole, so a difference outside the fields checked
    // above is caught as well.
    EXPECT_EQ(dump["state_hash"], dump_b["state_hash"]);
}
