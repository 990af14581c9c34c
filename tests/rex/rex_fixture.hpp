#pragma once
// The rex's sandbox scene (tests/scenes/rex_sandbox.json) loaded headless and
// driven by input scripts written in the tests. The course: flat ground at
// y 0 from the left wall to x 30, a one-way platform at y 3.4 over x 14..22, a
// 20-degree climb over x 30..44 to a plateau at y 5.1 ending in a cliff at
// x 58, flat ground again, an overhang over x 76..84, a second climb over
// x 92..106, a 25-degree descent from x 114 to about 125, then flat ground.
#include <cmath>
#include <memory>
#include <string>

#include "common/engine_fixture.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "rex/dino_controller.hpp"
#include "rex/dotyk_platforma.hpp"
#include "rex/dotyk_skript.hpp"
#include "rex/dotyk_walker.hpp"

class RexTest : public EngineTest {
public:
    static constexpr float kTop = 5.0955f;  // the plateaus' height (14 * tan 20)

    void load_sandbox(const char* scene = "rex_sandbox.json") {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture(scene), &err)) << err;
        rex = find("trex");
        ASSERT_NE(rex, nullptr);
        dc = rex->get_component<dino_controller>();
        ASSERT_NE(dc, nullptr);
        step(1);  // everything has started
    }
    // Replays these script lines; their frames count from the next frame, and
    // nothing is held from an earlier script.
    void play(const std::string& lines) {
        auto s = engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines + "\n", "test script");
        auto shifted = std::make_shared<engine::InputScript>();
        long long now = eng->time().frame_count();
        for (auto& [f, evs] : s.events) shifted->events[f + now] = evs;
        shifted->length = s.length + now;
        engine::input().reset();  // nothing stays held from an earlier script
        eng->system<engine::InputSystem>()->set_script(shifted);
    }
    engine::Vec2 velocity() const { return dc->rb->velocity(); }
    engine::Vec3 pos() const { return rex->position(); }
    // The ground's height along the sandbox's course (not under the platform).
    static float ground_y(float x) {
        auto lerp = [](float x0, float y0, float x1, float y1, float x) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); };
        float down_end = 114 + kTop / std::tan(25 * 3.14159265f / 180);
        if (x < 30) return 0;
        if (x < 44) return lerp(30, 0, 44, kTop, x);
        if (x < 58) return kTop;
        if (x < 92) return 0;
        if (x < 106) return lerp(92, 0, 106, kTop, x);
        if (x < 114) return kTop;
        if (x < down_end) return lerp(114, kTop, down_end, 0, x);
        return 0;
    }
    // Puts the rex at rest on the ground at x (or at height y), then lets it settle.
    void place(float x, float y = NAN, int settle = 30) {
        if (std::isnan(y)) y = ground_y(x) + 0.05f;
        dc->rb->set_position({x, y});
        dc->rb->set_velocity({0, 0});
        step(settle);
    }
    // The mouse on the right or left of the screen, at head height: the rex faces it.
    static std::string look(bool right) { return std::string("0 mouse ") + (right ? "0.85" : "0.15") + " 0.4\n"; }

    dotyk_skript& ground_touch() { return *rex->get_component<dotyk_skript>(); }
    dotyk_platforma& platform_detector() { return *find("trex/detektor_platforma")->get_component<dotyk_platforma>(); }
    engine::Collider2D& platform() { return *find("plosina01")->get_component<engine::Collider2D>(); }
    engine::Collider2D& body() { return *rex->get_component<engine::Collider2D>(); }

    engine::Object* rex = nullptr;
    dino_controller* dc = nullptr;
};
