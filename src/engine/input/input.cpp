#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

namespace {
int button_index(const std::string& n) {
    if (n == "left") return 0;
    if (n == "right") return 1;
    if (n == "middle") return 2;
    return -1;
}
}  // namespace

void Input::reset() { *this = Input(); }

void Input::begin_frame(const std::vector<InputEvent>& events, int w, int h) {
    down_.clear();
    up_.clear();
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
    auto to_px = [&](float x, float y) { return Vec2(x * float(w), (1.0f - y) * float(h)); };
    for (const auto& e : events) {
        switch (e.type) {
            case InputEvent::Type::key_down:
                if (!held_.count(e.key)) down_[e.key] = true;
                held_[e.key] = true;
                break;
            case InputEvent::Type::key_up:
                if (held_.erase(e.key)) up_[e.key] = true;
                break;
            case InputEvent::Type::mouse_move:
                mouse_ = to_px(e.x, e.y);
                mouse_seen_ = true;
                break;
            case InputEvent::Type::mouse_down:
            case InputEvent::Type::mouse_up: {
                mouse_ = to_px(e.x, e.y);
                mouse_seen_ = true;
                int b = button_index(e.key);
                if (b < 0) break;
                bool down = e.type == InputEvent::Type::mouse_down;
                if (down && !buttons_[b]) buttons_down_[b] = true;
                if (!down && buttons_[b]) buttons_up_[b] = true;
                buttons_[b] = down;
                break;
            }
            case InputEvent::Type::touch: {
                Vec2 p = to_px(e.x, e.y);
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.finger_id == e.finger; });
                if (e.phase == InputEvent::Phase::began) {
                    if (it == touches_.end()) {
                        touches_.push_back({e.finger, p, {0, 0}, InputEvent::Phase::began});
                    } else {
                        *it = {e.finger, p, {0, 0}, InputEvent::Phase::began};
                    }
                } else if (it != touches_.end()) {
                    it->delta += p - it->position;
                    it->position = p;
                    // A touch that began this frame still reports "began" when it also moved.
                    if (!(it->phase == InputEvent::Phase::began && e.phase == InputEvent::Phase::moved))
                        it->phase = e.phase;
                }
                break;
            }
            case InputEvent::Type::quit:
                quit_ = true;
                break;
        }
    }
}

bool Input::key(std::string_view n) const { return held_.count(n) > 0; }
bool Input::key_down(std::string_view n) const { return down_.count(n) > 0; }
bool Input::key_up(std::string_view n) const { return up_.count(n) > 0; }

float Input::axis_raw(std::string_view axis) const {
    float v = 0;
    if (axis == "Horizontal") {
        if (key("right") || key("d")) v += 1;
        if (key("left") || key("a")) v -= 1;
    } else if (axis == "Vertical") {
        if (key("up") || key("w")) v += 1;
        if (key("down") || key("s")) v -= 1;
    }
    auto it = extra_axes_.find(axis);
    if (v == 0 && it != extra_axes_.end()) {
        float g = it->second;
        v = g > 0.5f ? 1.0f : g < -0.5f ? -1.0f : 0.0f;
    }
    return v;
}

bool Input::mouse_button(int b) const { return b >= 0 && b < 3 && buttons_[b]; }
bool Input::mouse_button_down(int b) const { return b >= 0 && b < 3 && buttons_down_[b]; }
bool Input::mouse_button_up(int b) const { return b >= 0 && b < 3 && buttons_up_[b]; }

Input& input() {
    static Input i;
    return i;
}

}  // namespace engine
