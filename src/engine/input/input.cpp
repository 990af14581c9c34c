/*
 * Folds one frame's InputEvents into the state the game queries. begin_frame drops last frame's
 * edges, walks the events in order and sends key and button changes through set_key and
 * set_button, which keep one bit per source so that keyboard and pad can hold the same name
 * independently. Pad events first update pads_, then pad_changed works out afresh which names and
 * which mouse button the pads hold. The const queries only read this state, so edges stay visible
 * until the next begin_frame.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace engine {

namespace {
// An unknown name gives -1; begin_frame then changes no button, though the event has already moved
// the pointer.
int button_index(const std::string& n) {
    if (n == "left") return 0;
    if (n == "right") return 1;
    if (n == "middle") return 2;
    return -1;
}


// Both limits are strict: 0.5 still gives 0, 0.51 gives 1.
float raw(float v) { return v > 0.5f ? 1.0f : v < -0.5f ? -1.0f : 0.0f; }
}  // namespace

// Assigning a fresh object also empties the key map, restores the default pad map and forgets
// connected pads, so custom bindings have to be set again afterwards.
void Input::reset() { *this = Input(); }

// Pad buttons that stand for keys the game already reads.
Input::NameMap Input::default_pad_map() { return {{"start", "escape"}, {"a", "space"}}; }

// What a source holds now is let go under the old names (a new map).
void Input::let_go(unsigned source) {
    // Names are collected first because set_key may erase from held_, which would invalidate the
    // iterator of a loop over it.
    std::vector<std::string> held;
    for (const auto& [name, src] : held_)
        if (src & source) held.push_back(name);
    for (const auto& n : held) set_key(n, source, false);
}

void Input::set_key_map(NameMap m) {
    // Must come before the swap: a key held as "space" would otherwise get its key_up under the
    // new name and "space" would stay held.
    let_go(kFromKeyboard);
    key_map_ = std::move(m);
}

void Input::set_pad_map(NameMap m) {
    let_go(kFromPad);
    pad_map_ = std::move(m);
    // Pad buttons still down count at once under their new names; a held keyboard key counts again
    // only with its next key_down event.
    pad_changed();
}

int Input::key_code(std::string_view name) {
    if (name.empty()) return -1;
    std::string n(name);
    // The reverse of key_from_code: "left_shift" is looked up as "left shift", and SDL ignores
    // case.
    for (auto& ch : n)
        if (ch == '_') ch = ' ';
    SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
    return k == SDLK_UNKNOWN ? -1 : int(k);
}

std::string Input::key_from_code(int code) {
    if (code <= 0) return "";
    std::string n = SDL_GetKeyName(SDL_Keycode(code));
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (auto& ch : n) ch = ch == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(ch)));
    return n;
}

int Input::pad_button_code(std::string_view name) {
    std::string n(name);
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : int(b);
}

std::string Input::pad_button_from_code(int code) {
    if (code < 0 || code >= SDL_CONTROLLER_BUTTON_MAX) return "";
    const char* n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(code));
    return n ? n : "";
}

// An edge is recorded only when the mask changes between zero and non-zero. With "space" held by
// the keyboard (1), the pad's A makes it 3 without a second key_down; releasing the keyboard
// leaves 2 without a key_up, and releasing A gives 0 and the key_up.
void Input::set_key(const std::string& name, unsigned source, bool on) {
    auto it = held_.find(name);
    unsigned was = it == held_.end() ? 0 : it->second;
    unsigned now = on ? (was | source) : (was & ~source);
    if (!was && now) down_.insert(name);
    if (was && !now) up_.insert(name);
    // held_ keeps no zero masks, since key() and any_key() test only for presence.
    if (now) held_[name] = now;
    else if (it != held_.end()) held_.erase(it);
}

// Follows the same mask rule as set_key. b indexes the arrays unchecked, so it must be 0..2.
void Input::set_button(int b, unsigned source, bool on) {
    unsigned was = buttons_[b];
    unsigned now = on ? (was | source) : (was & ~source);
    if (!was && now) buttons_down_[b] = true;
    if (was && !now) buttons_up_[b] = true;
    buttons_[b] = now;
}

void Input::pad_changed() {
    // A key name held by any of its buttons.
    std::map<std::string, bool, std::less<>> keys;
    // Buttons sharing a key are combined before set_key is called; set one by one, a released
    // button would cancel another that is still down.
    for (const auto& [button, key] : pad_map_)
        if (!key.empty()) keys[key] = keys[key] || pad_button(button);
    for (const auto& [key, on] : keys) set_key(key, kFromPad, on);
    // The larger trigger value decides, so button 0 is let go by the pads only when both triggers
    // are at half way or less.
    set_button(0, kFromPad, std::max(pad_axis("lefttrigger"), pad_axis("righttrigger")) > 0.5f);
}

void Input::begin_frame(const std::vector<InputEvent>& events, int w, int h, double dt) {
    // Only edges and typed text are cleared, held_ stays. A key pressed and released within one
    // frame therefore reports key_down and key_up while key() is false.
    down_.clear();
    up_.clear();
    text_.clear();
    physical_down_.clear();
    pad_down_.clear();
    for (int i = 0; i < 3; ++i) buttons_down_[i] = buttons_up_[i] = false;
    // Touches that ended last frame are gone; the others are stationary until moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == InputEvent::Phase::ended ||
                                             t.phase == InputEvent::Phase::cancelled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = InputEvent::Phase::stationary;
        t.delta = {0, 0};
    }
    // Flips y: with h = 400, an event at y = 0.25 lands at pixel 300 from the bottom.
    auto to_px = [&](float x, float y) { return Vec2(x * float(w), (1.0f - y) * float(h)); };
    for (const auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::key_down:
            case InputEvent::Type::key_up: {
                // Recorded before the key map is applied and on each key_down event, even if the
                // key is already held; set_key makes no new edge in that case.
                if (e.type == InputEvent::Type::key_down) physical_down_.push_back(e.key);
                auto m = key_map_.find(e.key);
                const std::string& name = m == key_map_.end() ? e.key : m->second;
                if (!name.empty()) set_key(name, kFromKeyboard, e.type == InputEvent::Type::key_down);
                break;
            }
            case InputEvent::Type::mouse_move:
                mouse_ = to_px(e.x, e.y);
                mouse_seen_ = true;
                break;
            case InputEvent::Type::mouse_down:
            case InputEvent::Type::mouse_up: {
                mouse_ = to_px(e.x, e.y);
                mouse_seen_ = true;
                int b = button_index(e.key);
                // The mouse shares the keyboard's source bit, so a pad trigger and the left mouse
                // button can hold button 0 separately.
                if (b >= 0) set_button(b, kFromKeyboard, e.type == InputEvent::Type::mouse_down);
                break;
            }
            case InputEvent::Type::touch: {
                Vec2 p = to_px(e.x, e.y);
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.finger_id == e.finger; });
                if (e.phase == InputEvent::Phase::began) {
                    // A finger has at most one entry: a new "began" overwrites the one left by a
                    // touch that ended earlier in this frame.
                    if (it == touches_.end()) {
                        touches_.push_back({e.finger, p, {0, 0}, InputEvent::Phase::began});
                    } else {
                        *it = {e.finger, p, {0, 0}, InputEvent::Phase::began};
                    }
                } else if (it != touches_.end()) {
                    // Moves within a frame add up: x going 10, 14, 20 gives a delta of 10. Later
                    // phases of a finger that never began are ignored.
                    it->delta += p - it->position;
                    it->position = p;
                    // A touch that began this frame still reports "began" when it also moved.
                    if (!(it->phase == InputEvent::Phase::began && e.phase == InputEvent::Phase::moved))
                        it->phase = e.phase;
                }
                break;
            }
            case InputEvent::Type::text:
                text_ += e.key;
                break;
            case InputEvent::Type::pad_added:
                // Indexing creates an empty pad, which is enough for pad_connected to be true.
                pads_[e.finger];
                break;
            case InputEvent::Type::pad_removed:
                pads_.erase(e.finger);
                // With the pad gone from pads_, this releases whatever only that pad was holding.
                pad_changed();
                break;
            case InputEvent::Type::pad_axis:
                pads_[e.finger].axes[e.key] = std::clamp(e.x, -1.0f, 1.0f);
                pad_changed();
                break;
            case InputEvent::Type::pad_down:
            case InputEvent::Type::pad_up:
                if (e.type == InputEvent::Type::pad_down) {
                    pads_[e.finger].buttons.insert(e.key);
                    pad_down_.push_back(e.key);
                }
                else pads_[e.finger].buttons.erase(e.key);
                pad_changed();
                break;
            case InputEvent::Type::quit:
                quit_ = true;
                break;
            case InputEvent::Type::screen:
            case InputEvent::Type::setting:
                break;  // applied by the input system
        }
    }
    // A held right stick moves the pointer as the mouse would.
    Vec2 aim = pad_aim();
    // Runs after the events, so the stick adds to a mouse move of the same frame. Speed uses the
    // height on both axes: h = 600, dt = 0.02 and a full push move the pointer 12 pixels.
    if ((aim.x != 0 || aim.y != 0) && dt > 0) {
        mouse_ += aim * (kStickPointerSpeed * float(h) * float(dt));
        mouse_.x = std::clamp(mouse_.x, 0.0f, float(w));
        mouse_.y = std::clamp(mouse_.y, 0.0f, float(h));
        mouse_seen_ = true;
    }
}

bool Input::key(std::string_view n) const { return held_.count(n) > 0; }
bool Input::key_down(std::string_view n) const { return down_.count(n) > 0; }
bool Input::key_up(std::string_view n) const { return up_.count(n) > 0; }

float Input::pad_axis(std::string_view name) const {
    float best = 0;
    for (const auto& [id, pad] : pads_) {
        auto it = pad.axes.find(name);
        // Compares magnitudes but keeps the sign; on a tie the pad with the lower number wins.
        if (it != pad.axes.end() && std::fabs(it->second) > std::fabs(best)) best = it->second;
    }
    return best;
}

bool Input::pad_button(std::string_view name) const {
    for (const auto& [id, pad] : pads_)
        if (pad.buttons.count(name)) return true;
    return false;
}

Vec2 Input::pad_aim() const {
    Vec2 v(pad_axis("rightx"), -pad_axis("righty"));
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Also keeps a centred stick, with length 0, away from the division below.
    if (len <= kStickDeadZone) return {0, 0};
    // Rescaled so the stick's full travel outside the dead zone gives 0..1.
    float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    // Direction is kept and only the length changes: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5.
    return v * (scaled / len);
}

float Input::axis_raw(std::string_view axis) const {
    float v = 0;
    if (axis == "Horizontal") {
        if (key("right") || key("d")) v += 1;
        if (key("left") || key("a")) v -= 1;
        // Opposite keys cancel to 0, and then the pad is consulted as if no key were held.
        if (v == 0 && pad_connected()) {
            float pad = float(pad_button("dpright")) - float(pad_button("dpleft"));
            v = pad != 0 ? pad : raw(pad_axis("leftx"));
        }
    } else if (axis == "Vertical") {
        if (key("up") || key("w")) v += 1;
        if (key("down") || key("s")) v -= 1;
        if (v == 0 && pad_connected()) {
            float pad = float(pad_button("dpup")) - float(pad_button("dpdown"));
            v = pad != 0 ? pad : raw(-pad_axis("lefty"));
        }
    }
    return v;
}

bool Input::mouse_button(int b) const { return b >= 0 && b < 3 && buttons_[b] != 0; }
bool Input::mouse_button_down(int b) const { return b >= 0 && b < 3 && buttons_down_[b]; }
bool Input::mouse_button_up(int b) const { return b >= 0 && b < 3 && buttons_up_[b]; }

Input& input() {
    static Input i;
    return i;
}

}  // namespace engine
