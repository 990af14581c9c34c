/*
 * Passes pointer enter and exit on to the main camera's `set_cursor`, looked up afresh for each
 * event; without a tagged camera or that component, or with `aktivovane` off, nothing happens.
 */
#include "menus/zmen_kurzor.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "menus/set_cursor.hpp"

namespace {
set_cursor* kurzor_kamery() {
    engine::Object* cam = engine::get().find_with_tag("MainCamera");
    return cam ? cam->get_component<set_cursor>() : nullptr;
}
}  // namespace

void zmen_kurzor::on_pointer_enter(const engine::PointerEvent&) {
    if (!aktivovane) return;
    if (auto* sc = kurzor_kamery()) sc->ukaz_ruku();
}

void zmen_kurzor::on_pointer_exit(const engine::PointerEvent&) {
    if (!aktivovane) return;
    if (auto* sc = kurzor_kamery()) sc->ukaz_sipku();
}

ENGINE_COMPONENT(zmen_kurzor, aktivovane)
