#pragma once
// Input: keys, mouse, touches, gamepads and typed text, as the game reads them
// each frame.
//
// Every device event passes through here as an InputEvent, whether it came
// from SDL or from a replayed script, so a recorded run replays frame-exactly.
// Positions are normalised screen coordinates (0..1, y down); the game's
// screen size turns them into pixels.
//
// Touches and the mouse are separate devices: a touch never shows up as a
// mouse button or a mouse move (the window turns SDL's synthesis off both
// ways), and with --touch the mouse arrives here as finger 0 only.
//
// A gamepad feeds what the keyboard and mouse feed, so game code reads one set
// of queries: the left stick and the d-pad drive the raw axes "Horizontal" and
// "Vertical", the right stick moves the pointer (the rex's aim marker follows
// the pointer), either trigger holds mouse button 0 (the mouth), start is the
// key "escape" (pause) and A is the key "space". Several pads add up.
//
// Bindings (the player's controls): set_key_map sends a physical key to the
// key name the game reads ("j" read as "space"; a key mapped to "" is read as
// nothing), set_pad_map says which key name each pad button is ("start" ->
// "escape"). The physical keys and pad buttons that went down this frame
// are also there unmapped, for a screen that asks for a new key.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/color.hpp"

namespace engine {

struct InputEvent {
    enum class Type {
        key_down, key_up, mouse_move, mouse_down, mouse_up, touch, quit,
        text,                  // key: UTF-8 text typed (text input, not keys)
        pad_added, pad_removed,  // finger: the pad's number
        pad_axis,              // key: SDL axis name ("leftx", "righttrigger"), x: -1..1 (triggers 0..1)
        pad_down, pad_up,      // key: SDL button name ("a", "start", "dpleft")
        // Changes to what the game plays on, recorded and replayed with the
        // input (the input system applies them before the frame's input):
        screen,                // x, y: the game's new screen size in pixels
        setting,               // key: the setting ("touch_screen"), x: its value (1 on, 0 off)
    };
    enum class Phase { began, moved, stationary, ended, cancelled };
    Type type = Type::key_down;
    std::string key;  // key name ("right", "space", "p"), mouse button ("left", "right", "middle"), text, pad axis or button
    float x = 0, y = 0;  // normalised 0..1; a pad axis' value in x
    int finger = 0;      // touch finger id; pad number for pad events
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
    // `dt` (unscaled seconds) moves the pointer by a held right stick.
    void begin_frame(const std::vector<InputEvent>& events, int screen_w, int screen_h, double dt = 0);

    bool key(std::string_view name) const;       // held
    bool key_down(std::string_view name) const;  // went down this frame
    bool key_up(std::string_view name) const;    // went up this frame
    bool any_key() const { return !held_.empty(); }

    using NameMap = std::map<std::string, std::string, std::less<>>;
    void set_key_map(NameMap physical_to_read);
    void set_pad_map(NameMap button_to_key);
    const NameMap& key_map() const { return key_map_; }
    const NameMap& pad_map() const { return pad_map_; }
    static NameMap default_pad_map();
    // Unmapped: the keys / pad buttons that went down this frame, in order.
    const std::vector<std::string>& physical_keys_down() const { return physical_down_; }
    const std::vector<std::string>& pad_buttons_down() const { return pad_down_; }
    // Stable numbers for key names and pad button names (SDL's key codes and
    // controller buttons), for storing; -1 / "" when there is none.
    static int key_code(std::string_view name);
    static std::string key_from_code(int code);
    static int pad_button_code(std::string_view name);
    static std::string pad_button_from_code(int code);
    // -1, 0 or +1 from the arrows and A/D ("Horizontal") or W/S ("Vertical");
    // without a key, from the d-pad or the left stick (pushed past half way).
    float axis_raw(std::string_view axis) const;
    // Text typed this frame (UTF-8), for text fields.
    const std::string& text_input() const { return text_; }

    // Mouse, in pixels of the game's screen with y up (0 at the bottom).
    Vec2 mouse_position() const { return mouse_; }
    bool mouse_button(int b) const;       // 0 left, 1 right, 2 middle
    bool mouse_button_down(int b) const;
    bool mouse_button_up(int b) const;
    bool mouse_present() const { return mouse_seen_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return int(touches_.size()); }

    // Gamepads. Axis values as SDL names them ("leftx", "lefty" down positive,
    // "rightx", "righty", "lefttrigger", "righttrigger" 0..1); of several pads
    // the one pushed furthest counts.
    bool pad_connected() const { return !pads_.empty(); }
    float pad_axis(std::string_view name) const;
    bool pad_button(std::string_view name) const;
    // The right stick, y up, with its dead zone removed (0 inside it).
    Vec2 pad_aim() const;

    bool quit_requested() const { return quit_; }

    void reset();

    // Pointer speed of a fully pushed right stick, in screen heights per second.
    static constexpr float kStickPointerSpeed = 1.0f;
    static constexpr float kStickDeadZone = 0.2f;

private:
    enum Source : unsigned { kFromKeyboard = 1, kFromPad = 2 };
    struct Pad {
        std::map<std::string, float, std::less<>> axes;
        std::set<std::string, std::less<>> buttons;
    };
    void set_key(const std::string& name, unsigned source, bool on);
    void set_button(int b, unsigned source, bool on);
    void pad_changed();
    void let_go(unsigned source);

    std::map<std::string, unsigned, std::less<>> held_;  // name -> the sources holding it
    std::set<std::string, std::less<>> down_;
    std::set<std::string, std::less<>> up_;
    std::string text_;
    Vec2 mouse_{0, 0};
    bool mouse_seen_ = false;
    unsigned buttons_[3] = {0, 0, 0};
    bool buttons_down_[3] = {false, false, false};
    bool buttons_up_[3] = {false, false, false};
    std::vector<Touch> touches_;
    std::map<int, Pad> pads_;
    bool quit_ = false;
    NameMap key_map_;
    NameMap pad_map_ = default_pad_map();
    std::vector<std::string> physical_down_, pad_down_;
};

Input& input();

}  // namespace engine
