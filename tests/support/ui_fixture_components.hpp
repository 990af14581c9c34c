#pragma once
// Fixture components for the UI tests: they note pointer events and bound
// calls in fixture::lifecycle_log() as "label:event".
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace fixture {

// Notes every pointer event it receives ("label:enter", "label:exit",
// "label:down", "label:up", "label:click").
class test_pointer_log : public engine::Component {
public:
    std::string label = "?";
    int enters = 0;
    int exits = 0;
    int clicks = 0;

    void on_pointer_enter(const engine::PointerEvent& e) override;
    void on_pointer_exit(const engine::PointerEvent& e) override;
    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;
    void on_pointer_click(const engine::PointerEvent& e) override;
};

// Operations for buttons to call: "label:clicked", "label:clicked_with:NAME",
// "label:number:N"; pause() sets the time scale to 0.
class test_click_target : public engine::Component {
public:
    std::string label = "?";
    int calls = 0;
    std::string last;  // the last object passed

    void clicked();
    void clicked_with(engine::Object* o);
    void number(int n);
    void pause();
};

// A hover that shows a hand cursor and takes it away on leaving.
class test_hand_cursor : public engine::Component {
public:
    std::string texture = "ui/ruka";
    engine::Vec2 hot_spot{25, 4};

    void on_pointer_enter(const engine::PointerEvent& e) override;
    void on_pointer_exit(const engine::PointerEvent& e) override;
};

}  // namespace fixture
