// The whole loop as a player meets it: the game starts in the menu with a
// fresh data dir, day 1 is chosen in the level select, the loading scene
// passes, day 1 is won (every lab worker eaten, the finish reached) and
// continue leads back to the menu. Started again on the same data dir, the
// game shows day 1 done with its score and stars and day 2 unlocked. The
// input is tests/replays/menu_day1_loop.txt (made by tools/autopilot from
// the menu: clicks and keys only).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/test_util.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"

namespace {

const char* missing() {
    for (const char* c : {"dotyk_huba", "panko_controller", "ciel_skript", "well_done_skript"})
        if (!engine::Registry::instance().find(c)) return c;
    if (!std::filesystem::exists(engine::assets_dir() + "/scenes/_menu.json")) return "menu scene";
    return nullptr;
}

TEST(DayOneLoop, FromTheMenuThroughDayOneAndBackTheProgressIsKept) {
    if (const char* m = missing()) GTEST_SKIP() << "the game has no " << m << " yet";
    testutil::TempDir d;
    const std::string script = std::string(REXDAYS_TEST_SCENES) + "/../replays/menu_day1_loop.txt";
    auto a = testutil::run_game("--headless --input '" + script + "' --dump '" + d.file("a.json") + "'", d);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto first = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
    EXPECT_EQ(first["scene"], "_menu") << "continue leads back to the menu";
    auto& g = first["statics"]["_game"];
    EXPECT_EQ(g["well_done_vybehlo"], true);
    EXPECT_EQ(g["pocet_eaten"], g["to_eat"]);
    EXPECT_EQ(g["to_eat"], 6);

    auto b = testutil::run_game("--headless --frames 30 --dump '" + d.file("b.json") + "'", d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    auto second = nlohmann::json::parse(testutil::read_file(d.file("b.json")));
    EXPECT_EQ(second["scene"], "_menu");
    auto& m = second["statics"]["_menu"];
    EXPECT_EQ(m["levelka"], 2) << "day 2 is unlocked";
    EXPECT_GE(m["pole_hviezdy"][0].get<int>(), 1) << "day 1 keeps its stars";
    EXPECT_GT(m["pole_score"][0].get<int>(), 0) << "day 1 keeps its score";
    EXPECT_EQ(m["pole_score"][0], first["statics"]["_menu"]["pole_score"][0]);
    EXPECT_EQ(m["pole_score"][1], 0);
}

}  // namespace
