#include "engine/input/input_system.hpp"

#include "engine/core/engine.hpp"

namespace engine {

void InputSystem::input(Engine& e) {
    long long f = e.time().frame_count();
    std::vector<InputEvent> events;
    if (script_) {
        if (const auto* ev = script_->at(f)) events = *ev;
    }
    // Live device events still count during a replay (a player can close the window).
    for (auto& ev : live_) events.push_back(ev);
    live_.clear();
    std::optional<double> dt = script_ ? script_->dt_at(f) : live_dt_;
    live_dt_.reset();
    if (recorder_.is_open()) recorder_.frame(f, events, dt);
    engine::input().begin_frame(events, e.config().screen_width, e.config().screen_height, e.time().unscaled_delta());
    if (engine::input().quit_requested()) e.quit();
}

ENGINE_SYSTEM(InputSystem)

}  // namespace engine
