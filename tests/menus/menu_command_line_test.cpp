// The game started as a player starts it (no scene named: the menu opens),
// twice on one data dir: what the first run switched in the options holds in
// the second; and runs that cannot save (another run holds the data dir, the
// disk is read-only or full) say so on the menu and never claim a save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"
#include "engine/store/store_test_util.hpp"

using testutil::run_game;
using testutil::TempDir;

namespace {

// Escape opens the options, then a click switches the music off.
constexpr const char* kMusicOff = R"(rexdays-input 1
screen 1280 720
150 press escape
200 mouse 0.275 0.4944
202 button left down 0.275 0.4944
204 button left up 0.275 0.4944
)";

nlohmann::json fields(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == type) return c["fields"];
    return nullptr;
}

}  // namespace

TEST(MenuCommandLine, OptionsSwitchedInOneRunHoldInTheNext) {
    TempDir d;
    // Escape opens the options; then music off and blood on.
    std::string script = d.write("options.txt", std::string(kMusicOff) + R"(230 mouse 0.575 0.4944
232 button left down 0.575 0.4944
234 button left up 0.575 0.4944
end 260
)");
    auto a = run_game("--headless --input '" + script + "' --dump '" + d.file("a.json") + "'", d);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto first = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
    EXPECT_EQ(first["scene"], "_menu");
    EXPECT_EQ(first["statics"]["player_prefs"]["music_volume"], -80);

    auto b = run_game("--headless --frames 30 --dump '" + d.file("b.json") + "'", d);
    ASSERT_EQ(b.exit_code, 0) << b.output;
    auto second = nlohmann::json::parse(testutil::read_file(d.file("b.json")));
    EXPECT_EQ(second["statics"]["player_prefs"]["music_volume"], -80);
    EXPECT_EQ(second["statics"]["player_prefs"]["sound_fx_volume"], 0);
    EXPECT_EQ(fields(second, "Canvas/options_menu/music_toggle", "prepni_button")["zapnuty"], false);
    EXPECT_EQ(fields(second, "Canvas/options_menu/bleeding_btn", "bleeding_button")["zapnuty"], true);
    EXPECT_EQ(fields(second, "Canvas/options_menu/sound_fx_toggle", "prepni_button")["zapnuty"], true);
}

namespace {

// The menu's notice that progress is not being saved, when it is up; "" when not.
std::string notice(const nlohmann::json& dump) {
    for (auto& o : dump["objects"])
        if (o["path"] == "Canvas/oznam_ukladania" && !o["active"].get<bool>()) return "";
    for (auto& o : dump["objects"])
        if (o["path"] == "Canvas/oznam_ukladania/text")
            for (auto& c : o["components"])
                if (c["type"] == "Text") return c["fields"]["text"];
    return "";
}

}  // namespace

TEST(MenuCommandLine, ASecondRunOnTheDataDirSaysSoAndNeverWritesTheFirstRunsProgress) {
    TempDir d;
    storetest::Holder first(d.file("data"));
    ASSERT_EQ(first.say("set zubrin_levelka 3"), "ok");
    ASSERT_EQ(first.say("commit"), "saved");
    const std::string saved = testutil::read_file(d.file("data/rexdays.store"));
    // The second run opens the options and switches the music off, which it would save.
    std::string script = d.write("options.txt", std::string(kMusicOff) + "end 260\n");
    auto second = run_game("--headless --input '" + script + "' --dump '" + d.file("b.json") + "'", d);
    ASSERT_EQ(second.exit_code, 0) << second.output;
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("b.json")));
    EXPECT_EQ(dump["statics"]["_menu"]["levelka"], 3) << "it shows the first run's progress";
    EXPECT_EQ(dump["statics"]["player_prefs"]["music_volume"], -80) << "and plays on with its own choices";
    EXPECT_NE(notice(dump).find("another window"), std::string::npos) << notice(dump);
    EXPECT_NE(second.output.find("this run reads the saved values but saves nothing"), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("hra ulozena"), std::string::npos) << "nothing it did was reported as saved";
    EXPECT_EQ(testutil::read_file(d.file("data/rexdays.store")), saved) << "the first run's store is untouched";
    // The first run saves on after the second one has gone, and its progress holds.
    ASSERT_EQ(first.say("set zubrin_levelka 4"), "ok");
    ASSERT_EQ(first.say("commit"), "saved");
    EXPECT_EQ(first.finish(), 0);
    auto next = run_game("--headless --frames 30 --dump '" + d.file("c.json") + "'", d);
    ASSERT_EQ(next.exit_code, 0) << next.output;
    auto after = nlohmann::json::parse(testutil::read_file(d.file("c.json")));
    EXPECT_EQ(after["statics"]["_menu"]["levelka"], 4);
    EXPECT_EQ(after["statics"]["player_prefs"]["music_volume"], 0) << "the second run's choice was never saved";
    EXPECT_EQ(notice(after), "");
}

TEST(MenuCommandLine, ADiskThatCannotBeWrittenIsToldOnTheMenuAndTheGamePlaysOn) {
    for (const char* disk_case : {"read-only", "full"}) {
        SCOPED_TRACE(disk_case);
        TempDir d;
        storetest::Tmpfs disk(d.file("data"));
        MOUNT_OR_SKIP(disk);
        if (std::string(disk_case) == "read-only") {
            ASSERT_TRUE(disk.remount_read_only());
        } else {
            ASSERT_TRUE(disk.fill("filler"));
        }
        // A first run: the menu saves the starting progress and settings, and cannot.
        auto run = run_game("--headless --frames 120 --dump '" + d.file("a.json") + "'", d);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        auto dump = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
        EXPECT_EQ(dump["scene"], "_menu");
        EXPECT_EQ(notice(dump), "progress can't be saved");
        EXPECT_EQ(dump["statics"]["_menu"]["levelka"], 1) << "the menu plays on with the starting progress";
        EXPECT_NE(run.output.find("cannot save"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("hra ulozena"), std::string::npos) << "a failed save is never reported as done";
        EXPECT_FALSE(std::filesystem::exists(d.file("data/rexdays.store")));
    }
}
