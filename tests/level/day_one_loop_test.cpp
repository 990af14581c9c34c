// The whole loop as a player meets it: the game starts in the menu with a
// fresh data dir, day 1 is chosen in the level select, the loading scene
// passes, day 1 is won (every lab worker eaten, the finish reached) and
// continue leads back to the menu. The level-complete panel's last number is
// the score recorded, and the menu's total shows the same. Started again on
// the same data dir, the game shows day 1 done with its score and stars and
// day 2 unlocked. The input is tests/replays/menu_day1_loop.txt (made by
// tools/autopilot from the menu: clicks and keys only).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/test_util.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"

namespace {

// A part of the game the loop needs and does not find is a failure, not a skip.
const char* missing() {
    for (const char* c : {"dotyk_huba", "panko_controller", "ciel_skript", "well_done_skript", "preloader_skript"})
        if (!engine::Registry::instance().find(c)) return c;
    for (const char* s : {"_menu", "_scene_medzi", "level001"})
        if (!std::filesystem::exists(engine::assets_dir() + "/scenes/" + s + ".json")) return s;
    return nullptr;
}

// The frame of the script's last click: continue on the level-complete panel.
long last_click(const std::string& script) {
    std::ifstream in(script);
    std::string line;
    long last = -1;
    while (std::getline(in, line))
        if (line.find(" button left down ") != std::string::npos) last = std::stol(line);
    return last;
}

// The text of the dumped object whose path ends in `cesta` ("" when there is none).
std::string dumped_text(const nlohmann::json& dump, const std::string& cesta) {
    for (auto& o : dump["objects"]) {
        const std::string p = "/" + o.value("path", "");
        if (p.size() < cesta.size() + 1 || p.compare(p.size() - cesta.size() - 1, std::string::npos, "/" + cesta) != 0)
            continue;
        for (auto& c : o["components"])
            if (c.value("type", "") == "Text") return c["fields"]["text"].get<std::string>();
    }
    return "";
}

}  // namespace

TEST(DayOneLoop, FromTheMenuThroughDayOneAndBackTheProgressIsKept) {
    if (const char* m = missing()) FAIL() << "the game has no " << m;
    const std::string script = std::string(REXDAYS_TEST_SCENES) + "/../replays/menu_day1_loop.txt";

    // The panel as the player leaves it: the count-up over, continue about to be clicked.
    const long klik = last_click(script);
    ASSERT_GT(klik, 0);
    testutil::TempDir p;
    auto panel = testutil::run_game("--headless --input '" + script + "' --frames " + std::to_string(klik) +
                                        " --dump '" + p.file("panel.json") + "'",
                                    p);
    ASSERT_EQ(panel.exit_code, 0) << panel.output;
    auto na_paneli = nlohmann::json::parse(testutil::read_file(p.file("panel.json")));
    ASSERT_EQ(na_paneli["scene"], "level001");
    const int zapisane = na_paneli["statics"]["_menu"]["pole_score"][0].get<int>();
    EXPECT_EQ(dumped_text(na_paneli, "well_done/score_txt").substr(0, 7), "score: ");
    EXPECT_EQ(na_paneli["statics"]["_game"]["well_done_vybehlo"], true) << "the day is won by then";

    testutil::TempDir d;
    auto a = testutil::run_game("--headless --input '" + script + "' --dump '" + d.file("a.json") + "'", d);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto first = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
    EXPECT_EQ(first["scene"], "_menu") << "continue leads back to the menu";
    auto& g = first["statics"]["_game"];
    EXPECT_EQ(g["well_done_vybehlo"], true);
    EXPECT_EQ(g["pocet_eaten"], g["to_eat"]);
    EXPECT_EQ(g["to_eat"], 6);
    // One score: the panel's last number, the record, the menu's total.
    EXPECT_EQ(first["statics"]["_menu"]["pole_score"][0], zapisane);
    EXPECT_GT(zapisane, 0);
    EXPECT_EQ(dumped_text(na_paneli, "well_done/score_txt"), "score: " + std::to_string(zapisane))
        << "the panel counted up to a number other than the one recorded";
    EXPECT_EQ(dumped_text(first, "levelky/total_score"), "TOTAL SCORE\n" + std::to_string(zapisane));

    auto b = testutil::run_game("--headless --frames 30 --dump '" + d.file("b.json") + "'", d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    auto second = nlohmann::json::parse(testutil::read_file(d.file("b.json")));
    EXPECT_EQ(second["scene"], "_menu");
    auto& m = second["statics"]["_menu"];
    EXPECT_EQ(m["levelka"], 2) << "day 2 is unlocked";
    EXPECT_GE(m["pole_hviezdy"][0].get<int>(), 1) << "day 1 keeps its stars";
    EXPECT_EQ(m["pole_score"][0], zapisane) << "day 1 keeps its score";
    EXPECT_EQ(m["pole_score"][1], 0);
    EXPECT_EQ(dumped_text(second, "levelky/total_score"), "TOTAL SCORE\n" + std::to_string(zapisane));
}
