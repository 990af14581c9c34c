#pragma once
// Input: keys, mouse, touches, as the game reads them each frame.
//
// Every device event passes through here as an InputEvent, whether it came
// from SDL or from a replayed script, so a recorded run replays frame-exactly.
// Positions are normalised screen coordinates (0..1, y down); the game's
// screen size turns them into pixels.
#include <map>
#include <string>
#include <vector>

#include "engine/core/color.hpp"

namespace engine {

struct InputEvent {
    enum class Type { key_down, key_up, mouse_move, mouse_down, mouse_up, touch, quit };
    enum class Phase { began, moved, stationary, ended, cancelled };
    Type type = Type::key_down;
    std::string key;  // key name ("right", "space", "p") or mouse button ("left", "right", "middle")
    float x = 0, y = 0;  // normalised 0..1
    int finger = 0;
    Phase phase = Phase::began;
    bool operator==(const InputEvent&) const = default;
};

struct Touch {
    int finger_id = 0;
    Vec2 position{0, 0};  // pixels of the game's screen, y up (0 at the bottom)
    Vec2 delta{0, 0};
    InputEvent::Phase phase = InputEvent::Phase::began;
};

class Input {
public:
    // Applies one frame's events (in order) after clearing last frame's edges.
    void begin_frame(const std::vector<InputEvent>& events, int screen_w, int screen_h);

    bool key(std::string_view name) const;       // held
    bool key_down(std::string_view name) const;  // went down this frame
    bool key_up(std::string_view name) const;    // went up this frame
    bool any_key() const { return !held_.empty(); }
    // -1, 0 or +1 from the arrows and A/D ("Horizontal") or W/S ("Vertical").
    float axis_raw(std::string_view axis) const;

    // Mouse, in pixels of the game's screen with y up (0 at the bottom).
    Vec2 mouse_position() const { return mouse_; }
    bool mouse_button(int b) const;       // 0 left, 1 right, 2 middle
    bool mouse_button_down(int b) const;
    bool mouse_button_up(int b) const;
    bool mouse_present() const { return mouse_seen_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return int(touches_.size()); }

    bool quit_requested() const { return quit_; }
    // Injected axis values from a gamepad (the UI/input layer sets them).
    void set_extra_axis(const std::string& axis, float v) { extra_axes_[axis] = v; }

    void reset();

private:
    std::map<std::string, bool, std::less<>> held_;
    std::map<std::string, bool, std::less<>> down_;
    std::map<std::string, bool, std::less<>> up_;
    std::map<std::string, float, std::less<>> extra_axes_;
    Vec2 mouse_{0, 0};
    bool mouse_seen_ = false;
    bool buttons_[3] = {false, false, false};
    bool buttons_down_[3] = {false, false, false};
    bool buttons_up_[3] = {false, false, false};
    std::vector<Touch> touches_;
    bool quit_ = false;
};

Input& input();

}  // namespace engine
