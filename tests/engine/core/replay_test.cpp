// Determinism: a run recorded with --record and replayed with --input in a
// separate process reaches the same state_hash, with or without a screenshot
// and whatever the output size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"

using testutil::run_game;
using testutil::TempDir;

namespace {

// at() and get() throw when the hash is missing or is not a string, so two dumps without a hash
// cannot compare as equal.
std::string hash_of(const std::string& dump_path) {
    auto j = nlohmann::json::parse(testutil::read_file(dump_path));
    return j.at("state_hash").get<std::string>();
}

// The last walk is to the left and there are two clicks; the checks on the dump below rely on
// both. "end 160" sets the length of the run, as the command lines pass no --frames.
const char* kScript = R"(rexdays-input 1
screen 1280 720
# walk right, jump, click twice, walk back
10-80 hold right
30 press space
40 button left down 0.25 0.5
41 button left up 0.25 0.5
60 mouse 0.75 0.25
61 button left down 0.75 0.25
62 button left up 0.75 0.25
90-140 hold left
end 160
)";

}  // namespace

// Three runs of one scene: a plays the hand-written script and records it, b replays the
// recording, and c replays it with another output size and a screenshot. All three must end with
// the same hash.
TEST(Replay, RecordedRunReplaysToTheSameHash) {
    TempDir d;
    std::string scene = testutil::fixture("mover.json");
    std::string hand = d.write("hand.txt", kScript);
    auto a = run_game("--headless --scene '" + scene + "' --input '" + hand + "' --record '" + d.file("rec.txt") +
                          "' --dump '" + d.file("a.json") + "'",
                      d);
    // Stops here on failure, since the later runs need the recording that this one writes.
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto b = run_game("--headless --scene '" + scene + "' --input '" + d.file("rec.txt") + "' --dump '" +
                          d.file("b.json") + "'",
                      d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    auto c = run_game("--headless --scene '" + scene + "' --input '" + d.file("rec.txt") +
                          "' --size 640x480 --screenshot '" + d.file("c.png") + "' --dump '" + d.file("c.json") + "'",
                      d);
    ASSERT_EQ(c.exit_code, 0) << c.output;
    EXPECT_EQ(hash_of(d.file("a.json")), hash_of(d.file("b.json")));
    EXPECT_EQ(hash_of(d.file("a.json")), hash_of(d.file("c.json")));

    auto dump = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
    EXPECT_EQ(dump["frame"], 160);
    EXPECT_EQ(dump["scene"], "mover");
    // The actor really moved and drew: the replay is not trivially empty.
    bool found = false;
    // Looks the actor up by its path; found catches a dump without it, where the checks inside
    // would be skipped unnoticed.
    for (auto& o : dump["objects"])
        if (o["path"] == "hrac") {
            found = true;
            // Takes the first component, so these checks depend on the order of components in the
            // scene.
            auto& f = o["components"][0]["fields"];
            // One draw for each of the two clicks in the script.
            EXPECT_EQ(f["draws"], 2);
            // A lower limit rather than the exact number of fixed steps in 160 frames.
            EXPECT_GT(f["steps"], 150);
            EXPECT_NE(o["world"]["position"][0], 0.0);
            EXPECT_EQ(o["world"]["rotation"][1], 180.0);  // last walked left
        }
    EXPECT_TRUE(found);

    // A different input gives a different hash.
    std::string other = d.write("other.txt", "rexdays-input 1\n10-20 hold right\nend 160\n");
    // This script also ends at 160, so the different hash comes from the input and not from a
    // shorter run.
    auto e = run_game("--headless --scene '" + scene + "' --input '" + other + "' --dump '" + d.file("e.json") + "'", d);
    ASSERT_EQ(e.exit_code, 0) << e.output;
    EXPECT_NE(hash_of(d.file("a.json")), hash_of(d.file("e.json")));
}

TEST(CommandLine, BadArgumentsAndScenesExitWithAReason) {
    TempDir d;
    struct { std::string args; int code; const char* says; } cases[] = {
        {"--frames", 2, "--frames needs a value"},
        {"--frames -3", 2, "--frames needs a whole number"},
        {"--size 12by7", 2, "--size needs WIDTHxHEIGHT"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--headless --scene no_such_scene --frames 1", 1, "no_such_scene"},
        {"--headless --input '" + d.write("bad.txt", "rexdays-input 1\n5 jump\n") + "'", 2, "bad.txt:2: unknown command \"jump\""},
        {"--headless --input '" + d.file("missing.txt") + "'", 2, "missing.txt: cannot open"},
    };
    for (auto& c : cases) {
        auto r = run_game(c.args, d);
        EXPECT_EQ(r.exit_code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    auto h = run_game("--help", d);
    EXPECT_EQ(h.exit_code, 0);
    for (const char* flag : {"--scene", "--headless", "--frames", "--input", "--record", "--dump", "--screenshot",
                             "--data-dir", "--size", "--touch"})
        EXPECT_NE(h.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, HeadlessRunWritesItsLogIntoTheDataDir) {
    TempDir d;
    auto r = run_game("--headless --scene '" + testutil::fixture("mover.json") + "' --frames 5 --dump '" +
                          d.file("s.json") + "'",
                      d);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // No --data-dir is passed here, yet the log is expected in data/ under d, the directory handed
    // to run_game.
    EXPECT_TRUE(std::filesystem::exists(d.file("data/rexdays.log")));
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("s.json")));
    EXPECT_EQ(dump["frame"], 5);
    // Headless time moves by 1/60 s a frame however long the frame really took.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 5.0 / 60.0);
}
