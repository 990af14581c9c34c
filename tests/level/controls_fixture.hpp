#pragma once
// The rex's course inside the shared level scene (tests/scenes/
// controls_sandbox.json): the level camera following the rex, the noon
// background and the HUD with the touch sticks. Fingers are played through
// input scripts written by the tests, in pixels of a 1280 x 720 screen
// (y up, as the game reads touches).
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/_ovladanie.hpp"
#include "level/level_test_util.hpp"
#include "rex/dino_controller.hpp"

class ControlsSceneTest : public LevelTest {
public:
    // Touch controls on (the mouse would be a finger), unless a test says otherwise.
    void configure(engine::EngineConfig& cfg) override {
        cfg.touch = touch;
        cfg.screen_width = w;
        cfg.screen_height = h;
    }
    void load_sandbox() {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("controls_sandbox.json"), &err)) << err;
        rex = find("trex");
        ASSERT_NE(rex, nullptr);
        dc = rex->get_component<dino_controller>();
        cam = find("Main Camera")->get_component<Awesome2DCamera>();
        camera = find("Main Camera")->get_component<engine::Camera>();
        if (engine::Object* o = eng->find("Canvas/ovladanie")) ovl = o->get_component<_ovladanie>();
        step(2);  // everything has started and the canvas is laid out
    }

    // Script lines (frames counted from the next frame) replayed from now on.
    void play(const std::string& lines) {
        auto s = engine::InputScript::parse("rexdays-input 1\nscreen " + std::to_string(w) + " " + std::to_string(h) +
                                                "\n" + lines + "\n",
                                            "test script");
        auto shifted = std::make_shared<engine::InputScript>();
        long long now = eng->time().frame_count();
        for (auto& [f, evs] : s.events) shifted->events[f + now] = evs;
        shifted->length = s.length + now;
        eng->system<engine::InputSystem>()->set_script(shifted);
    }
    // One touch event in the next frame, at pixel (x, y) (y up); the frame is stepped.
    void touch_at(int finger, const char* phase, engine::Vec2 px, int frames = 1) {
        std::ostringstream l;
        l << "0 touch " << finger << " " << phase << " " << px.x / float(w) << " " << 1.0f - px.y / float(h);
        play(l.str());
        step(frames);
    }
    // The screen pixel of a stick ring's centre.
    engine::Vec2 ring_px(engine::RectTransform& kruh) {
        engine::Vec3 s = camera->world_to_screen_point(kruh.go().position());
        return {s.x, s.y};
    }
    // Screen pixels of one stick radius: 1.5 world units of the resting view
    // on the 1600 x 900 reference canvas.
    float radius_px() {
        auto* cv = find("Canvas")->get_component<engine::Canvas>();
        return ovl->polomer * 90.f * cv->scale_factor();
    }
    // Lands finger `finger` at pixel `at` on a stick and moves it by `by` radii.
    void hold(int finger, engine::Vec2 at, engine::Vec2 by) {
        touch_at(finger, "began", at);
        touch_at(finger, "moved", at + by * radius_px());
    }
    engine::Vec2 left_area() { return {230, 180}; }   // inside btn01
    engine::Vec2 right_area() { return {1050, 180}; }  // inside btn02

    bool touch = true;
    int w = 1280, h = 720;
    engine::Object* rex = nullptr;
    dino_controller* dc = nullptr;
    Awesome2DCamera* cam = nullptr;
    engine::Camera* camera = nullptr;
    _ovladanie* ovl = nullptr;
};
