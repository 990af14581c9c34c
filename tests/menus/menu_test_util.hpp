#pragma once
// The real menu scene, headless, driven by mouse clicks and keys from input
// scripts at the game's 1280 x 720 screen. The menu music stands in as a
// short tone.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/core/project.hpp"
#include "engine/core/scene_file.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/level_test_util.hpp"
#include "menus/_menu.hpp"

class MenuTest : public RenderTest {
public:
    MenuTest() : RenderTest(1280, 720) {}
    void SetUp() override {
        engine::add_sound("xmelodia1", leveltest::tone("xmelodia1", 0.5));
        RenderTest::SetUp();
        engine::log::capture(true);
    }
    void TearDown() override {
        engine::log::capture(false);
        RenderTest::TearDown();
        engine::clear_sound_cache();
        if (!real_assets_.empty()) {
            engine::set_assets_dir(real_assets_);
            engine::clear_prefab_cache();
        }
    }
    // A build that has days 1..`last`: the game's assets and scenes, with an
    // empty stand-in scene for each of those days the game does not have yet.
    // Call before the menu is opened.
    void stand_in_days(int last) {
        namespace fs = std::filesystem;
        real_assets_ = engine::assets_dir();
        const fs::path mine = dir.path() / "assets";
        fs::create_directories(mine / "scenes");
        for (const auto& e : fs::directory_iterator(real_assets_))
            if (e.path().filename() != "scenes") fs::create_symlink(fs::absolute(e.path()), mine / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(real_assets_) / "scenes"))
            fs::create_symlink(fs::absolute(e.path()), mine / "scenes" / e.path().filename());
        for (int d = 1; d <= last; ++d) {
            std::string n = std::to_string(d);
            const std::string name = "level" + std::string(3 - n.size(), '0') + n;
            if (!fs::exists(mine / "scenes" / (name + ".json")))
                dir.write("assets/scenes/" + name + ".json", testutil::scene_json(R"([{"name": "stand_in"}])", name));
        }
        engine::set_assets_dir(mine.string());
        engine::clear_prefab_cache();
    }
    // The menu loaded afresh; with `cakaj`, stepped until the cover has gone
    // and the title has landed (3 s).
    void open_menu(bool cakaj = true) {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now("_menu", &err)) << err;
        if (cakaj) seconds(3);
    }
    // A second run of the game on the same data dir: a new engine, the statics as at start.
    void restart_program() {
        eng.reset();
        engine::Registry::instance().reset_statics();
        engine::input().reset();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.data_dir = dir.file("data");
        configure(cfg);
        eng = std::make_unique<engine::Engine>(cfg);
    }
    void seconds(double s) { step(int(std::lround(s * 60))); }
    _menu& menu() { return *find("Main Camera")->get_component<_menu>(); }

    // Where a UI object's centre is on the screen, normalised with y down.
    engine::Vec2 where(const std::string& path) {
        auto* o = eng->find_path_suffix(path);
        EXPECT_NE(o, nullptr) << path;
        engine::Vec3 c[4];
        o->get_component<engine::RectTransform>()->world_corners(c);
        engine::Vec3 m = (c[0] + c[2]) * 0.5f;
        return {m.x / float(width), 1 - m.y / float(height)};
    }
    void play(const std::string& lines, int frames) {
        leveltest::play_script(*eng, lines, width, height);
        step(frames);
    }
    // A click on the object (the pointer comes over it first), then `after` seconds.
    void click(const std::string& path, double after = 0.6) {
        engine::Vec2 p = where(path);
        const long f = long(eng->time().frame_count());
        std::string xy = std::to_string(p.x) + " " + std::to_string(p.y);
        play(std::to_string(f) + " mouse " + xy + "\n" + std::to_string(f + 2) + " button left down " + xy + "\n" +
                 std::to_string(f + 4) + " button left up " + xy + "\n",
             6);
        seconds(after);
    }
    void press(const std::string& key, double after = 0.6) {
        play(std::to_string(eng->time().frame_count()) + " press " + key + "\n", 2);
        seconds(after);
    }
    void type(const std::string& text) {
        play(std::to_string(eng->time().frame_count()) + " text " + text + "\n", 2);
    }
    float anchored_x(const std::string& path) {
        return eng->find_path_suffix(path)->get_component<engine::RectTransform>()->anchored_position.x;
    }
    float anchored_y(const std::string& path) {
        return eng->find_path_suffix(path)->get_component<engine::RectTransform>()->anchored_position.y;
    }
    bool active(const std::string& path) {
        auto* o = eng->find_path_suffix(path);
        return o && o->active_in_hierarchy();
    }
    std::string logged() { return engine::log::captured(); }
    // The pointer over the object, then `frames` frames.
    void hover(const std::string& path, int frames = 20) {
        engine::Vec2 p = where(path);
        play(std::to_string(eng->time().frame_count()) + " mouse " + std::to_string(p.x) + " " + std::to_string(p.y) +
                 "\n",
             frames);
    }
    // The left and right edges of a UI object's rectangle, in screen pixels.
    std::pair<float, float> span_x(const std::string& path) {
        engine::Vec3 c[4];
        eng->find_path_suffix(path)->get_component<engine::RectTransform>()->world_corners(c);
        return {std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x)};
    }
    // How wide a text's words are on the screen, in pixels (unwrapped).
    float text_width(const std::string& path) {
        auto* t = eng->find_path_suffix(path)->get_component<engine::Text>();
        return t->preferred_size().x * t->go().lossy_scale().x;
    }

private:
    std::string real_assets_;
};
