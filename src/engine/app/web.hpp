#pragma once
// The browser's main loop (web_main.cpp): the page's animation frames drive
// the same frames as the desktop loop in app.cpp.
#ifdef __EMSCRIPTEN__
#include <functional>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/input/input_script.hpp"

namespace engine {

class InputSystem;

// Reads the devices for one frame; true when the window was closed.
using PumpEvents = std::function<bool(Engine&, InputSystem*, bool touch_mode, bool& halted)>;

// Starts the engine on `scene` and hands the loop to the browser; returns only
// when the scene cannot be loaded (the process exit code).
int run_web_loop(const EngineConfig& cfg, std::shared_ptr<InputScript> script, const std::string& scene,
                 PumpEvents pump);

}  // namespace engine
#endif
