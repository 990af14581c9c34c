/*
 * Leaves a trace of UI traffic: pointer events and button calls become lines in the shared
 * lifecycle log, with counters beside some of them. The hand cursor logs nothing and changes the
 * cursor on hover instead. The target's four operations are registered as methods next to its
 * fields.
 */
#include "ui_fixture_components.hpp"

#include "engine/core/engine.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/pointer.hpp"
#include "fixture_components.hpp"

namespace fixture {

using namespace engine;

namespace {
void note(const std::string& label, const std::string& ev) { lifecycle_log().push_back(label + ":" + ev); }
}  // namespace

void test_pointer_log::on_pointer_enter(const PointerEvent&) {
    ++enters;
    note(label, "enter");
}
void test_pointer_log::on_pointer_exit(const PointerEvent&) {
    ++exits;
    note(label, "exit");
}
// Down and up have no counters; only the log shows them and their order around a click.
void test_pointer_log::on_pointer_down(const PointerEvent&) { note(label, "down"); }
void test_pointer_log::on_pointer_up(const PointerEvent&) { note(label, "up"); }
void test_pointer_log::on_pointer_click(const PointerEvent&) {
    ++clicks;
    note(label, "click");
}

void test_click_target::clicked() {
    ++calls;
    note(label, "clicked");
}
void test_click_target::clicked_with(Object* o) {
    ++calls;
    // Null is an accepted argument and still counts as a call; the field and the log both show it
    // as "null".
    last = o ? o->name() : "null";
    note(label, "clicked_with:" + (o ? o->name() : std::string("null")));
}
void test_click_target::number(int n) {
    ++calls;
    note(label, "number:" + std::to_string(n));
}
void test_click_target::pause() {
    note(label, "pause");
    // Scaled time stands still until something sets the scale again; nothing here does.
    Engine::get().time().set_time_scale(0);
}

void test_hand_cursor::on_pointer_enter(const PointerEvent&) { cursor::set(texture, hot_spot); }
void test_hand_cursor::on_pointer_exit(const PointerEvent&) { cursor::reset(); }

ENGINE_COMPONENT(test_pointer_log, label, enters, exits, clicks)
ENGINE_COMPONENT(test_click_target, label, calls, last)
ENGINE_METHODS(test_click_target, clicked, clicked_with, number, pause)
ENGINE_COMPONENT(test_hand_cursor, texture, hot_spot)

}  // namespace fixture
