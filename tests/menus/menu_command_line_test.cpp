// The game started as a player starts it (no scene named: the menu opens),
// twice on one data dir: what the first run switched in the options holds in
// the second.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/test_util.hpp"

using testutil::run_game;
using testutil::TempDir;

namespace {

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
    std::string script = d.write("options.txt", R"(rexdays-input 1
screen 1280 720
150 press escape
200 mouse 0.275 0.4222
202 button left down 0.275 0.4222
204 button left up 0.275 0.4222
230 mouse 0.575 0.4222
232 button left down 0.575 0.4222
234 button left up 0.575 0.4222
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
