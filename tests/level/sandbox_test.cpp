// The sandbox level (tests/scenes/sandbox.json) played from the command line
// and drawn: the dump shows the controller's statics and the HUD texts, R
// reloads the level (each run renders the real music: they are few), and golden
// pictures hold the HUD playing, paused, prompting with lightning and failed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/golden.hpp"
#include "common/test_util.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_fixture.hpp"
#include "level/_game.hpp"
#include "level/level_test_util.hpp"

using testutil::run_game;
using testutil::TempDir;

namespace {

nlohmann::json object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return o;
    return nullptr;
}

nlohmann::json fields(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    nlohmann::json o = object(dump, path);
    for (auto& c : o["components"])
        if (c["type"] == type) return c["fields"];
    return nullptr;
}

// Two people eaten (E) in the first seconds; the score chains.
const char* kEatScript = R"(rexdays-input 1
screen 1280 720
150 press e
170 press e
end 240
)";

}  // namespace

TEST(Sandbox, TheDumpShowsTheLevelStateAndTheHud) {
    TempDir d;
    std::string scene = testutil::fixture("sandbox.json");
    std::string script = d.write("eat.txt", kEatScript);
    auto a = run_game("--headless --scene '" + scene + "' --input '" + script + "' --dump '" + d.file("a.json") + "'", d);
    ASSERT_EQ(a.exit_code, 0) << a.output;
    auto dump = nlohmann::json::parse(testutil::read_file(d.file("a.json")));
    auto& g = dump["statics"]["_game"];
    EXPECT_EQ(g["pocet_eaten"], 2);
    EXPECT_EQ(g["to_eat"], 3);
    EXPECT_EQ(g["pocet_destroyed"], 0);
    EXPECT_EQ(g["well_done_vybehlo"], false);
    EXPECT_EQ(g["failed_vybehlo"], false);
    EXPECT_EQ(g["options_menu_prislo"], false);
    EXPECT_EQ(dump["statics"]["_menu"]["ukaz_hned_levelky"], true);
    EXPECT_EQ(fields(dump, "Canvas/scalovacka/eaten_txt", "Text")["text"],
              "eaten 2<size=50%> <size=100%>:<size=50%> <size=100%>3");
    EXPECT_EQ(fields(dump, "Canvas/scalovacka/level_txt", "Text")["text"], "day 0");
    EXPECT_EQ(fields(dump, "Canvas/score_txt", "Text")["text"], "SCORE: 750");
    EXPECT_EQ(object(dump, "Canvas/score_txt")["active"], true);
    EXPECT_EQ(fields(dump, "Main Camera", "_game")["score_level"], 750);
    EXPECT_EQ(object(dump, "Canvas_zakrytie/zakrytie")["active"], false) << "the cover has faded out by 2.6 s";

}

TEST(Sandbox, RFromTheCommandLineReloadsTheSandboxThroughTheLoadingScene) {
    TempDir d;
    // R at frame 200: the cover is in half a second later, the loading scene
    // shows its bar for two seconds, and the sandbox starts again by frame 360.
    std::string script = d.write("restart.txt", R"(rexdays-input 1
screen 1280 720
150 press e
200 press r
end 420
)");
    std::string hash;
    for (const char* run : {"a.json", "b.json"}) {
        auto r = run_game("--headless --scene '" + testutil::fixture("sandbox.json") + "' --input '" + script +
                              "' --dump '" + d.file(run) + "'",
                          d);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        auto dump = nlohmann::json::parse(testutil::read_file(d.file(run)));
        EXPECT_EQ(dump["scene"], "sandbox");
        EXPECT_EQ(dump["statics"]["_game"]["pocet_eaten"], 0);
        EXPECT_EQ(dump["statics"]["_menu"]["scena_po_medziscene"], testutil::fixture("sandbox.json"));
        EXPECT_LT(dump["time_since_level_load"].get<double>(), 1.5);
        EXPECT_EQ(fields(dump, "Main Camera", "_game")["score_level"], 0);
        // The background loads finish on the same frames in every run, so the
        // replay comes out the same to the last bit.
        if (hash.empty()) hash = dump["state_hash"].get<std::string>();
        else EXPECT_EQ(dump["state_hash"].get<std::string>(), hash);
    }
}

namespace {

class SandboxDrawn : public RenderTest {
public:
    SandboxDrawn() : RenderTest(1280, 720) {}
    void SetUp() override {
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
        RenderTest::SetUp();
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("sandbox.json"), &err)) << err;
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::clear_sound_cache();
    }
    void play(const std::string& lines) {
        eng->system<engine::InputSystem>()->set_script(std::make_shared<engine::InputScript>(
            engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines, "test script")));
    }
    bool active(const char* path) {
        auto* o = find(path);
        return o && o->active_in_hierarchy();
    }
    std::string golden(const char* name) { return testutil::fixture(std::string("golden/") + name); }
};

}  // namespace

TEST_F(SandboxDrawn, Playing) {
    play("150 press e\n");
    step(200);
    ASSERT_TRUE(active("Canvas/score_txt"));
    ASSERT_FALSE(active("Canvas_zakrytie/zakrytie"));
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, golden("sandbox_playing_1280x720.png")), "");
    // The sky where nothing else is, and the earth under the grass.
    EXPECT_TRUE(near(at(img, -5, 5.2f), rgb(0x5aaaf0), 40)) << str(at(img, -5, 5.2f));
    EXPECT_TRUE(near(at(img, 0, -0.45f), rgb(0x6b4226), 40)) << str(at(img, 0, -0.45f));
}

TEST_F(SandboxDrawn, Paused) {
    play("150 press p\n");
    step(160);
    ASSERT_TRUE(_game::options_menu_prislo);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, golden("sandbox_paused_1280x720.png")), "");
}

TEST_F(SandboxDrawn, ThePromptWithLightning) {
    play("150 press e\n160 press e\n170 press e\n");
    step(181);  // the goal check of frame 180 gives the prompt
    ASSERT_TRUE(active("Canvas/textboxy/textbox_right"));
    step(11);  // the second flicker, the box at its size
    ASSERT_TRUE(active("Canvas/blesk"));
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, golden("sandbox_prompt_1280x720.png")), "");
}

TEST_F(SandboxDrawn, TheFailurePanel) {
    play("150 press f\n");
    step(260);
    ASSERT_TRUE(_game::failed_vybehlo);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, golden("sandbox_failed_1280x720.png")), "");
}
