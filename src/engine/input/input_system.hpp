#pragma once
// Feeds each frame's input events to Input: from a replayed script, or from
// the live events the window collected. Records them when asked. Screen-size
// changes and the settings that alter play travel as events too: live, the
// app pushes them as they happen; in a replay the script's apply instead.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/input/input_script.hpp"

namespace engine {

class InputSystem : public System {
public:
    const char* name() const override { return "input"; }
    int order() const override { return -1000; }
    void init(Engine& e) override;
    void shutdown(Engine& e) override;
    void input(Engine& e) override;

    void set_script(std::shared_ptr<InputScript> s) { script_ = std::move(s); }
    const InputScript* script() const { return script_.get(); }
    // The script has no more frames (a headless run then stops).
    bool script_finished(long long frame) const { return script_ && frame >= script_->length; }
    bool record(const std::string& path, int w, int h) { return recorder_.open(path, w, h); }
    void finish_recording(long long frames) { recorder_.close(frames); }
    // Live events for the coming frame (window mode), and that frame's measured step.
    void push_live(const InputEvent& ev) { live_.push_back(ev); }
    void set_live_dt(double dt) { live_dt_ = dt; }
    // The step the coming frame should use when a script dictates it.
    std::optional<double> scripted_dt(long long frame) const {
        return script_ ? script_->dt_at(frame) : std::nullopt;
    }

private:
    std::shared_ptr<InputScript> script_;
    InputRecorder recorder_;
    std::vector<InputEvent> live_;
    std::optional<double> live_dt_;
    int recorded_touch_ = -1;  // the touch_screen setting last recorded
};

}  // namespace engine
