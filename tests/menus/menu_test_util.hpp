#pragma once
// The real menu scene, headless, driven by mouse clicks and keys from input
// scripts at the game's 1280 x 720 screen. The menu music stands in as a
// short tone.
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_library.hpp"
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
        eng->system<engine::InputSystem>()->set_script(std::make_shared<engine::InputScript>(
            engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines, "test script")));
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
};
