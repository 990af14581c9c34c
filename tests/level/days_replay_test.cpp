// Days 1-3 played from their winning input scripts (tests/replays/, made by
// tools/autopilot through keys and the mouse only): each replay, run by the
// game binary headless, ends on the level-complete screen with every counted
// person eaten. When a change to the game makes a script lose, regenerate it
// with tools/levels/make_replays.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_util.hpp"
#include "engine/audio/wav.hpp"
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

// Plays the day's winning script headless in `bin` and checks that it ends on
// the level-complete screen with every counted person eaten.
void expect_script_wins(const std::string& day, const std::string& bin) {
    // A part of the game gone missing is a failure, never a reason to skip.
    if (const char* c = missing_class()) FAIL() << "the game has no " << c;
    ASSERT_TRUE(std::filesystem::exists(engine::assets_dir() + "/scenes/" + day + ".json"))
        << day << " is not in the build";
    const std::string script = std::string(REXDAYS_TEST_SCENES) + "/../replays/" + day + ".txt";
    testutil::TempDir d;
    auto run = testutil::run_game("--headless --scene " + day + " --input '" + script + "' --dump '" +
                                      d.file("dump.json") + "'",
                                  d, "", bin);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("dump.json")));
    EXPECT_EQ(dump["scene"], day);
    auto& g = dump["statics"]["_game"];
    EXPECT_EQ(g["well_done_vybehlo"], true) << day << ": the level was not completed";
    EXPECT_EQ(g["failed_vybehlo"], false);
    EXPECT_GT(g["to_eat"].get<int>(), 0);
    EXPECT_EQ(g["pocet_eaten"], g["to_eat"]) << day << ": not everybody was eaten";
}

TEST_P(DayReplay, TheScriptWinsTheDay) { expect_script_wins(GetParam(), REXDAYS_BIN); }

// The game as it ships (built without the test fixtures) wins the same days.
TEST_P(DayReplay, TheScriptWinsTheDayInTheGameWithoutFixtures) { expect_script_wins(GetParam(), REXDAYS_GAME_BIN); }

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

namespace {

// The start of a day's script as a window at 120 frames a second records it:
// every frame half a step long (a `dt` line each), every event at twice its
// frame. Half the frames then have no physics step, where drawing between
// steps shows blended poses.
std::string at_120_fps(const std::string& script, long long frames) {
    std::string out = "rexdays-input 2\nscreen 1280 720\n";
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first) || !std::isdigit(static_cast<unsigned char>(first[0]))) continue;
        std::string rest;
        std::getline(ls, rest);
        const size_t dash = first.find('-');
        long long from = std::stoll(first.substr(0, dash));
        if (2 * from >= frames) continue;
        std::string at = std::to_string(2 * from);
        if (dash != std::string::npos)
            at += "-" + std::to_string(std::min(2 * std::stoll(first.substr(dash + 1)), frames));
        out += at + rest + "\n";
    }
    for (long long f = 0; f < frames; ++f) out += std::to_string(f) + " dt 0.00833333333\n";
    return out + "end " + std::to_string(frames) + "\n";
}

}  // namespace

TEST(DayReplay120, ARecordingAt120FramesASecondPlaysTheSameWithInterpolationOnAndOff) {
    testutil::TempDir d;
    const std::string day = "level001";
    const long long frames = 360;  // 3 s of play
    const std::string script =
        d.write("fast.txt", at_120_fps(testutil::read_file(std::string(REXDAYS_TEST_SCENES) + "/../replays/" + day + ".txt"), frames));
    std::vector<std::string> hashes;
    for (const char* how : {"--headless --interpolate off", "--headless --interpolate on", "--interpolate on --size 320x180",
                            "--interpolate off --size 320x180"}) {
        auto r = testutil::run_game(std::string(how) + " --scene " + day + " --input '" + script + "' --frames " +
                                        std::to_string(frames) + " --dump '" + d.file("dump.json") + "'",
                                    d);
        ASSERT_EQ(r.exit_code, 0) << how << "\n" << r.output;
        auto dump = nlohmann::json::parse(testutil::read_file(d.file("dump.json")));
        EXPECT_EQ(dump["frame"], frames) << how;
        EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 3.0) << how;  // 360 frames of 1/120 s
        hashes.push_back(dump["state_hash"].get<std::string>());
    }
    for (size_t i = 1; i < hashes.size(); ++i) EXPECT_EQ(hashes[i], hashes[0]) << "run " << i;
}

namespace {

// A fixture scene opened in the game without the fixtures fails to load and
// says why; the binary the tests run opens it.
TEST(GameWithoutFixtures, AFixtureSceneSaysFixturesAreNotInThisBuild) {
    const std::string scene = std::string(REXDAYS_TEST_SCENES) + "/mover.json";
    testutil::TempDir d;
    auto shipped = testutil::run_game("--headless --frames 2 --scene '" + scene + "'", d, "", REXDAYS_GAME_BIN);
    EXPECT_NE(shipped.exit_code, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("'test_mover': a test fixture, and test fixtures are not in this build"),
              std::string::npos)
        << shipped.output;
    auto with_fixtures = testutil::run_game("--headless --frames 2 --scene '" + scene + "'", d);
    EXPECT_EQ(with_fixtures.exit_code, 0) << with_fixtures.output;
    EXPECT_EQ(with_fixtures.output.find("not in this build"), std::string::npos) << with_fixtures.output;
}

}  // namespace
