#pragma once
// Shared by the UI tests: an engine fed by an input script, and points of a
// 1920 x 1080 overlay canvas as a script's normalised screen positions.
#include <cstdio>
#include <memory>
#include <string>

#include "common/engine_fixture.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"

class UiTest : public EngineTest {
public:
    // Replays these script lines (frames count from the engine's frame 0).
    void play(const std::string& lines) {
        auto s = std::make_shared<engine::InputScript>(
            engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines, "test script"));
        eng->system<engine::InputSystem>()->set_script(s);
    }
    // " X Y" for a canvas point (reference units from the centre, y up) on a
    // 16:9 screen.
    static std::string at(float cx, float cy) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %.6f %.6f", 0.5f + cx / 1920.0f, 0.5f - cy / 1080.0f);
        return buf;
    }
    int count(const std::string& entry) {
        int n = 0;
        for (auto& e : log()) n += e == entry;
        return n;
    }
};
