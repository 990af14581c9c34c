/*
 * Switches the mouse cursor between a custom picture and the default one, and records in `ruka`
 * which of them shows; a `cursorMode` other than "force_software" means the automatic mode.
 */
#include "menus/set_cursor.hpp"

#include "engine/core/registry.hpp"
#include "engine/ui/cursor.hpp"

namespace {
engine::cursor::Mode rezim(const std::string& m) {
    return m == "force_software" ? engine::cursor::Mode::force_software : engine::cursor::Mode::automatic;
}
}  // namespace

void set_cursor::ukaz_ruku() {
    engine::cursor::set(cursorTexture, hotSpot, rezim(cursorMode));
    ruka = true;
}

void set_cursor::ukaz_sipku() {
    engine::cursor::reset(rezim(cursorMode));
    ruka = false;
}

ENGINE_COMPONENT(set_cursor, cursorTexture, cursorMode, hotSpot, ruka)
ENGINE_METHODS(set_cursor, ukaz_ruku, ukaz_sipku)
