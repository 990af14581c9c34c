#pragma once
// A headless level built from the shared level prefabs (camera with the
// controller and the table, HUD, cover, templates, borders), named as the
// test wants ("level004", "sandbox" ...), plus objects of the test's own.
//
// The four pieces of music stand in as short tones, so a test process does
// not render four minutes of music for sources it never listens to.
#include <cmath>
#include <memory>
#include <string>

#include "common/engine_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/_game.hpp"

namespace leveltest {

inline engine::AudioClipPtr tone(const std::string& name, double seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->rate = 48000;
    c->samples.resize(size_t(seconds * 48000));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = engine::to_pcm16(0.2f * float(std::sin(double(i) * 0.05)));
    return c;
}

// Feeds these input script lines (after the header) to the engine, for a
// game screen of w x h pixels.
inline void play_script(engine::Engine& e, const std::string& lines, int w, int h) {
    e.system<engine::InputSystem>()->set_script(std::make_shared<engine::InputScript>(engine::InputScript::parse(
        "rexdays-input 1\nscreen " + std::to_string(w) + " " + std::to_string(h) + "\n" + lines, "test script")));
}

// The shared level scene, as every level lists it.
inline std::string level_objects(const std::string& extra = "") {
    std::string s = R"([
      {"prefab": "level/main_camera"}, {"prefab": "level/Canvas"}, {"prefab": "level/Canvas_zakrytie"},
      {"prefab": "level/zdroje"}, {"prefab": "level/bordel"},
      {"prefab": "level/border_left"}, {"prefab": "level/border_right"})";
    if (!extra.empty()) s += ", " + extra;
    return s + "]";
}

// Stands in for `people` placed people and `vehicles` counted vehicles.
inline std::string hooks(int people, int vehicles = 0) {
    return R"({"name": "test_hooks", "components": [{"type": "test_level_hooks", "fields": {"people": )" +
           std::to_string(people) + R"(, "vehicles": )" + std::to_string(vehicles) + "}}]}";
}

}  // namespace leveltest

class LevelTest : public EngineTest {
public:
    void SetUp() override {
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
        EngineTest::SetUp();
        engine::log::capture(true);
    }
    void TearDown() override {
        engine::log::capture(false);
        EngineTest::TearDown();
        engine::clear_sound_cache();
    }

    void load_level(const std::string& name, const std::string& extra = "") {
        load(leveltest::level_objects(extra), name);
    }
    _game& game() {
        auto* g = find("Main Camera")->get_component<_game>();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    void seconds(double s) { step(int(std::lround(s * 60))); }
    // Steps to the next frame whose number is a multiple of 30 (a goal check), and past it.
    void to_next_check() {
        do step(1);
        while ((eng->time().frame_count() - 1) % 30 != 0);
    }
    // A key pressed in the next frame (down, and up the frame after).
    void press(const std::string& key) {
        std::string line = std::to_string(eng->time().frame_count()) + " press " + key + "\n";
        eng->system<engine::InputSystem>()->set_script(std::make_shared<engine::InputScript>(
            engine::InputScript::parse("rexdays-input 1\n" + line, "test script")));
        step(2);
    }
    std::string text(const std::string& path) {
        auto* o = find(path);
        auto* t = o ? o->get_component<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool active(const std::string& path) {
        auto* o = find(path);
        return o && o->active_in_hierarchy();
    }
    float anchored_x(const std::string& path) {
        return find(path)->get_component<engine::RectTransform>()->anchored_position.x;
    }
    // Steps until `done` holds (at most `frames` frames); the frames it took, or -1.
    template <class F> int step_until(F done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            step(1);
        }
        return done() ? frames : -1;
    }
    bool prompt_shown() { return active("Canvas/textboxy/textbox_right") && game().go_to_the_finish_ukazane; }
    std::string logged() { return engine::log::captured(); }
};
