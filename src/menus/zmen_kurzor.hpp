#pragma once
// A hover target that shows the hand cursor (through the main camera's
// `set_cursor`) while the pointer is over it. The level select switches it
// off on locked days.
#include "engine/core/component.hpp"

class zmen_kurzor : public engine::Component {
public:
    bool aktivovane = true;

    void on_pointer_enter(const engine::PointerEvent& e) override;
    void on_pointer_exit(const engine::PointerEvent& e) override;
};
