// The loading scene between scenes: a level's restart through it and back,
// the bar's two seconds, and what it brings for a scene the build lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/project.hpp"
#include "engine/core/scene_file.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/graphic.hpp"
#include "level/level_test_util.hpp"
#include "menus/_menu.hpp"
#include "menus/preloader_skript.hpp"

namespace {

namespace fs = std::filesystem;

// A build of its own: the game's assets, with the scene list reduced to the
// loading scene and a stand-in menu, so the test does not depend on which
// scenes the game has so far.
class LoadingScene : public LevelTest {
public:
    void SetUp() override {
        LevelTest::SetUp();
        old_assets_ = engine::assets_dir();
        const fs::path mine = dir.path() / "assets";
        fs::create_directories(mine / "scenes");
        for (const auto& e : fs::directory_iterator(old_assets_))
            if (e.path().filename() != "scenes") fs::create_symlink(fs::absolute(e.path()), mine / e.path().filename());
        fs::create_symlink(fs::absolute(fs::path(old_assets_) / "scenes/_scene_medzi.json"), mine / "scenes/_scene_medzi.json");
        dir.write("assets/scenes/_menu.json", testutil::scene_json(R"([{"name": "menu_stand_in"}])", "_menu"));
        engine::set_assets_dir(mine.string());
        engine::clear_prefab_cache();
    }
    void TearDown() override {
        engine::set_assets_dir(old_assets_);
        engine::clear_prefab_cache();
        LevelTest::TearDown();
    }
    std::string scene() { return eng->scene().name(); }
    preloader_skript* preloader() {
        auto* cam = find("Main Camera");
        return cam ? cam->get_component<preloader_skript>() : nullptr;
    }
    float fill() { return find("Canvas/bar")->get_component<engine::Image>()->fill_amount; }
    // Frames in the loading scene until it hands over, checking the bar on the way.
    int through_the_loading_scene() {
        EXPECT_EQ(scene(), "_scene_medzi");
        int frames = 0;
        float last = 0;
        while (scene() == "_scene_medzi" && frames < 600) {
            step(1);
            ++frames;
            if (scene() != "_scene_medzi") break;
            EXPECT_GE(fill(), last) << "the bar never goes back";
            EXPECT_LE(fill(), 1.0f);
            last = fill();
        }
        // The scene comes at the end of the frame in which the bar fills.
        EXPECT_GT(last, 0.99f) << "the bar was all but full the frame before the scene came";
        return frames;
    }

private:
    std::string old_assets_;
};

}  // namespace

TEST_F(LoadingScene, ARestartGoesThroughTheLoadingSceneAndBack) {
    load_level("level001", leveltest::hooks(2));
    const std::string file = eng->scene().file();
    seconds(3);  // the intro is over and the loading scene waits in the background
    _game::pocet_eaten = 1;
    engine::cursor::set(engine::TextureRef("ui/ruka"), {22, 0});
    press("r");
    // A level opened from a file of its own comes back from that file.
    EXPECT_EQ(_menu::scena_po_medziscene, file);
    EXPECT_FLOAT_EQ(engine::listener_volume(), 0);
    ASSERT_GE(step_until([&] { return scene() == "_scene_medzi"; }), 0);
    step(1);  // the loading scene's first frame
    EXPECT_TRUE(engine::cursor::state().system()) << "the hand cursor is gone";
    EXPECT_FLOAT_EQ(engine::listener_volume(), 1);
    ASSERT_NE(preloader(), nullptr);
    EXPECT_FALSE(preloader()->spustene) << "the bar pretends first";
    const int frames = 1 + through_the_loading_scene();
    EXPECT_EQ(scene(), "level001");
    // Never sooner than two seconds, and no later than the frame after the bar filled.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 123);
    EXPECT_EQ(_game::pocet_eaten, 0) << "the new level's controller reset the statics";
    EXPECT_EQ(eng->scene().file(), file);
}

TEST_F(LoadingScene, TheRealLoadStartsOnceTheBarPassesWhereItOnlyPretends) {
    _menu::scena_po_medziscene = "_menu";
    ASSERT_TRUE(eng->load_scene_now("_scene_medzi"));
    int pretended = 0;
    while (!preloader()->spustene && pretended < 60) {
        step(1);
        ++pretended;
    }
    // 0.5 a second up to 0.2: about 0.4 s, the last frame just past it.
    EXPECT_GE(pretended, 24);
    EXPECT_LE(pretended, 26);
    EXPECT_GT(fill(), preloader()->akoze_nahrava_do);
    through_the_loading_scene();
    EXPECT_EQ(scene(), "_menu");
}

TEST_F(LoadingScene, ASceneTheBuildLacksBringsTheMenu) {
    // The erased store's "chyba", and a day this build does not have: neither
    // is announced under the bar, and the name is in the log.
    for (const char* chcena : {"chyba", "level009"}) {
        SCOPED_TRACE(chcena);
        _menu::scena_po_medziscene = chcena;
        ASSERT_TRUE(eng->load_scene_now("_scene_medzi"));
        step(1);
        EXPECT_EQ(find("Canvas/kam")->get_component<engine::Text>()->text, "") << "no day is promised";
        EXPECT_GE(through_the_loading_scene(), 119);
        EXPECT_EQ(scene(), "_menu");
        EXPECT_NE(logged().find("scene '" + std::string(chcena) + "' is not in the build; loading _menu"),
                  std::string::npos)
            << logged();
    }
}

TEST_F(LoadingScene, ASceneFileThatFailsToLoadBringsTheMenu) {
    _menu::scena_po_medziscene = dir.write("broken.json", R"({"format": "rexdays-scene", "version": 1, "objects": [{"nmae": 1}]})");
    ASSERT_TRUE(eng->load_scene_now("_scene_medzi"));
    ASSERT_GE(step_until([&] { return scene() == "_menu"; }), 119);
    EXPECT_NE(logged().find("broken.json"), std::string::npos) << logged();
    EXPECT_NE(logged().find("cannot be loaded"), std::string::npos) << logged();
}

TEST_F(LoadingScene, ContinueLeadsThroughItToTheMenu) {
    load_level("level004", leveltest::hooks(0));
    seconds(3);
    game().zavolaj_well_done();
    game().continue_btn_click();
    ASSERT_GE(step_until([&] { return scene() == "_scene_medzi"; }), 30) << "after the cover is in";
    step(1);
    through_the_loading_scene();
    EXPECT_EQ(scene(), "_menu");
    EXPECT_TRUE(_menu::ukaz_hned_levelky);
}

TEST_F(LoadingScene, ALevelOfTheBuildRestartsByItsName) {
    dir.write("assets/scenes/level002.json", testutil::scene_json(leveltest::level_objects(leveltest::hooks(1)), "level002"));
    ASSERT_TRUE(eng->load_scene_now("level002"));
    seconds(3);
    eng->create_object("left_behind");
    game().restart_btn_click();
    EXPECT_EQ(_menu::scena_po_medziscene, "level002");
    ASSERT_GE(step_until([&] { return scene() == "_scene_medzi"; }), 0);
    step(1);
    through_the_loading_scene();
    EXPECT_EQ(scene(), "level002");
    EXPECT_EQ(find("left_behind"), nullptr);
}
