/*
 * Registers the button settings' fields with the engine; it has no behaviour.
 */
#include "menus/moj_btn_vlastnosti.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(moj_btn_vlastnosti, zvuk_over, zvuk_click, zmen_farbu, zmenena_farba, zmen_scale, zmenena_scale)
