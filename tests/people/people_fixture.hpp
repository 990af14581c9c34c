#pragma once
// A headless level with people: the shared level scene (camera with the level
// controller, HUD, cover, templates) with its borders at x -40 and 40, flat
// ground at y 0 from x -60 to 60, optionally the rex, and the people a test
// places. The camera follows the rex, so people near it are on screen.
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "level/level_test_util.hpp"
#include "people/nastav_panka_skript.hpp"
#include "people/panko_controller.hpp"
#include "rex/dino_controller.hpp"

namespace peopletest {

inline std::string num(double v) { return std::to_string(v); }

// A person with its soles at (x, y); `fields` are the assembly's (JSON members).
inline std::string person(const std::string& name, double x, double y, const std::string& fields, bool left = false,
                          const std::string& prefab = "people/panko") {
    return R"({"prefab": ")" + prefab + R"(", "name": ")" + name + R"(", "position": [)" + num(x) + ", " +
           num(y + 0.88) + "]" + (left ? R"(, "rotation": [0, 180, 0])" : "") +
           R"(, "components": [{"type": "nastav_panka_skript", "fields": {)" + fields + "}}]}";
}

inline std::string rex(double x, double y = 0) {
    return R"({"prefab": "rex/kukatko", "position": [)" + num(x + 8) + ", " + num(y + 3) +
           R"(]}, {"prefab": "rex/trex", "position": [)" + num(x) + ", " + num(y + 0.02) + "]}";
}

// A static shelf whose top is at y, from x0 to x1.
inline std::string shelf(const std::string& name, double x0, double x1, double y) {
    return R"({"name": ")" + name + R"(", "tag": "poda", "layer": "poda", "position": [)" + num((x0 + x1) / 2) + ", " +
           num(y - 0.5) + R"(], "components": [{"type": "BoxCollider2D", "fields": {"size": [)" + num(x1 - x0) +
           ", 1]}}]}";
}

inline std::string level(const std::string& extra) {
    // The camera follows the rex when there is one.
    const bool s_rexom = extra.find("rex/trex") != std::string::npos;
    std::string s = std::string(R"([
      {"prefab": "level/main_camera")") +
                    (s_rexom ? R"(, "components": [
        {"type": "test_rex_kamera", "fields": {"target": "@trex", "offset": [0, 3.0]}}])" : "") + R"(},
      {"prefab": "level/Canvas"}, {"prefab": "level/Canvas_zakrytie"},
      {"prefab": "level/zdroje"}, {"prefab": "level/bordel"},
      {"prefab": "level/border_left", "position": [-40, 0, 0]},
      {"prefab": "level/border_right", "position": [40, 0, 0]}, )" +
                    shelf("zem", -60, 60, 0);
    if (!extra.empty()) s += ", " + extra;
    return s + "]";
}

}  // namespace peopletest

class PeopleTest : public LevelTest {
public:
    // The game's generator lives for the whole process; each test starts it
    // afresh so its crowd runs the same whatever ran before.
    void SetUp() override {
        LevelTest::SetUp();
        engine::rng().init(0);
    }
    // The level with these objects; everything has started after it.
    void build(const std::string& extra, const std::string& name = "people_test") {
        load(peopletest::level(extra), name);
        step(1);
    }
    panko_controller& pc(const std::string& name) {
        engine::Object* o = find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get_component<panko_controller>();
    }
    nastav_panka_skript& np(const std::string& name) { return *find(name)->get_component<nastav_panka_skript>(); }
    dino_controller& dc() { return *find("trex")->get_component<dino_controller>(); }
    // Puts a person with its root (hip) at (x, y) at rest.
    void put(const std::string& name, float x, float y) {
        auto* rb = find(name)->get_component<engine::Rigidbody2D>();
        rb->set_position({x, y});
        rb->set_velocity({0, 0});
    }
    // Replays these script lines from the next frame on.
    void play(const std::string& lines) {
        auto s = engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines + "\n", "test script");
        auto shifted = std::make_shared<engine::InputScript>();
        long long now = eng->time().frame_count();
        for (auto& [f, evs] : s.events) shifted->events[f + now] = evs;
        shifted->length = s.length + now;
        engine::input().reset();
        eng->system<engine::InputSystem>()->set_script(shifted);
    }
    // Any of the person's screams is sounding.
    bool screams(const std::string& name) {
        engine::Object* g = find(name + "/gramec");
        if (!g) return false;
        for (size_t i = 0; i < g->child_count(); ++i) {
            engine::Object* c = g->child(i);
            if (c->name().rfind("rev_", 0) != 0) continue;
            if (auto* a = c->get_component<engine::AudioSource>(); a && a->is_playing()) return true;
        }
        return false;
    }
};
