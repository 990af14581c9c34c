// Days 1-3 played from their winning input scripts (tests/replays/, made by
// tools/autopilot through keys and the mouse only): each replay, run by the
// game binary headless, ends on the level-complete screen with every counted
// person eaten. When a change to the game makes a script lose, regenerate it
// with tools/levels/make_replays.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/test_util.hpp"
#include "engine/audio/wav.hpp"
#include "engine/core/registry.hpp"

namespace {

// What a day needs before it can be won: the mouth, people who run, the finish
// and its screen.
const char* missing_class() {
    for (const char* c : {"dotyk_huba", "panko_controller", "ciel_skript", "well_done_skript"})
        if (!engine::Registry::instance().find(c)) return c;
    return nullptr;
}

class DayReplay : public ::testing::TestWithParam<const char*> {
protected:
    // The game binary headless on the day's winning script, with more options.
    testutil::RunResult replay(const std::string& options) {
        const std::string script = std::string(REXDAYS_TEST_SCENES) + "/../replays/" + day + ".txt";
        return testutil::run_game("--headless --scene " + day + " --input '" + script + "' " + options, d);
    }
    const std::string day = GetParam();
    testutil::TempDir d;
};

TEST_P(DayReplay, TheScriptWinsTheDay) {
    if (const char* c = missing_class()) GTEST_SKIP() << "the game has no " << c << " yet";
    auto run = replay("--dump '" + d.file("dump.json") + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("dump.json")));
    EXPECT_EQ(dump["scene"], day);
    auto& g = dump["statics"]["_game"];
    EXPECT_EQ(g["well_done_vybehlo"], true) << day << ": the level was not completed";
    EXPECT_EQ(g["failed_vybehlo"], false);
    EXPECT_GT(g["to_eat"].get<int>(), 0);
    EXPECT_EQ(g["pocet_eaten"], g["to_eat"]) << day << ": not everybody was eaten";
}

// The first 20 s of each day played, with the rex roaring, people screaming
// and the music on: the sum stays under full scale, so the mixer's limiter
// never squashes it.
TEST_P(DayReplay, PlayingTheDayNeverReachesFullScale) {
    auto run = replay("--frames 1200 --audio-out '" + d.file("heard.wav") + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto heard = engine::load_wav(d.file("heard.wav"), "heard");
    ASSERT_EQ(heard->frames(), 1200u * 800u);
    size_t loud = 0;
    int16_t peak = 0;
    for (int16_t s : heard->samples) {
        const int16_t a = s == INT16_MIN ? INT16_MAX : int16_t(std::abs(s));
        peak = std::max(peak, a);
        if (a >= int16_t(0.99 * 32767)) ++loud;
    }
    EXPECT_EQ(loud, 0u) << day << ": samples at or above 0.99 of full scale; the peak is " << peak / 32767.0;
}

INSTANTIATE_TEST_SUITE_P(Days, DayReplay, ::testing::Values("level001", "level002", "level003"));

}  // namespace
