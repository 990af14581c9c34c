#include "engine/input/input_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/screen.hpp"

namespace engine {

void InputSystem::init(Engine&) { screen::set_recorded_touch_screen(-1); }
void InputSystem::shutdown(Engine&) { screen::set_recorded_touch_screen(-1); }

void InputSystem::input(Engine& e) {
    long long f = e.time().frame_count();
    std::vector<InputEvent> events;
    if (script_) {
        if (const auto* ev = script_->at(f)) events = *ev;
    }
    // While a script plays, only a quit comes from the devices (a player can
    // close the window): a pointer that happens to be over the window, a key
    // or a resize must not change the replayed run. Once the script has
    // ended, the devices play on.
    const bool replaying = script_ && f < script_->length;
    for (auto& ev : live_)
        if (!replaying || ev.type == InputEvent::Type::quit) events.push_back(ev);
    live_.clear();
    if (recorder_.is_open() && !replaying) {
        // A touch screen shows the touch controls: the recording keeps
        // whether there was one (from the first frame, and every change).
        const int touch = screen::has_touch_screen() ? 1 : 0;
        if (touch != recorded_touch_) {
            InputEvent s;
            s.type = InputEvent::Type::setting;
            s.key = "touch_screen";
            s.x = float(touch);
            events.insert(events.begin(), s);
            recorded_touch_ = touch;
        }
    }
    for (const auto& ev : events) {
        if (ev.type == InputEvent::Type::screen) {
            e.mutable_config().screen_width = int(ev.x);
            e.mutable_config().screen_height = int(ev.y);
        } else if (ev.type == InputEvent::Type::setting && ev.key == "touch_screen" && replaying) {
            screen::set_recorded_touch_screen(ev.x != 0 ? 1 : 0);
        }
    }
    std::optional<double> dt = script_ ? script_->dt_at(f) : live_dt_;
    live_dt_.reset();
    if (recorder_.is_open()) recorder_.frame(f, events, dt);
    engine::input().begin_frame(events, e.config().screen_width, e.config().screen_height, e.time().unscaled_delta());
    if (engine::input().quit_requested()) e.quit();
}

ENGINE_SYSTEM(InputSystem)

}  // namespace engine
