// Days 1-3 played from their winning input scripts (tests/replays/, made by
// tools/autopilot through keys and the mouse only): each replay, run by the
// game binary headless, ends on the level-complete screen with every counted
// person eaten. When a change to the game makes a script lose, regenerate it
// with tools/levels/make_replays.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/test_util.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"

namespace {

// What a day needs before it can be won: the mouth, people who run, the finish
// and its screen.
const char* missing_class() {
    for (const char* c : {"dotyk_huba", "panko_controller", "ciel_skript", "well_done_skript"})
        if (!engine::Registry::instance().find(c)) return c;
    return nullptr;
}

class DayReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(DayReplay, TheScriptWinsTheDay) {
    // A part of the game gone missing is a failure, never a reason to skip.
    if (const char* c = missing_class()) FAIL() << "the game has no " << c;
    const std::string day = GetParam();
    ASSERT_TRUE(std::filesystem::exists(engine::assets_dir() + "/scenes/" + day + ".json"))
        << day << " is not in the build";
    const std::string script = std::string(REXDAYS_TEST_SCENES) + "/../replays/" + day + ".txt";
    testutil::TempDir d;
    auto run = testutil::run_game("--headless --scene " + day + " --input '" + script + "' --dump '" +
                                      d.file("dump.json") + "'",
                                  d);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("dump.json")));
    EXPECT_EQ(dump["scene"], day);
    auto& g = dump["statics"]["_game"];
    EXPECT_EQ(g["well_done_vybehlo"], true) << day << ": the level was not completed";
    EXPECT_EQ(g["failed_vybehlo"], false);
    EXPECT_GT(g["to_eat"].get<int>(), 0);
    EXPECT_EQ(g["pocet_eaten"], g["to_eat"]) << day << ": not everybody was eaten";
}

INSTANTIATE_TEST_SUITE_P(Days, DayReplay, ::testing::Values("level001", "level002", "level003"));

}  // namespace
