#pragma once
// What a component on a UI object is told when a pointer enters, leaves,
// presses or clicks it (Component::on_pointer_*). Delivered by the UI system
// in the frame's pointer phase, also while the time scale is 0.
#include "engine/core/color.hpp"

namespace engine {

class Object;

struct PointerEvent {
    static constexpr int kMouse = -1;
    int pointer_id = kMouse;    // kMouse, or the touch's finger id
    bool touch = false;
    Vec2 position{0, 0};        // pixels of the game's screen, y up
    Vec2 press_position{0, 0};  // where the press began (clicks, ups)
    // The UI object under the pointer (the deepest one hit), and the one the
    // event is delivered to. Valid during the call only.
    Object* hit = nullptr;
    Object* target = nullptr;
};

}  // namespace engine
