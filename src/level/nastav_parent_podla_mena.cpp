/*
 * Looks the new parent up by name once, at start; if none is found, the old parent stays.
 */
#include "level/nastav_parent_podla_mena.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

void nastav_parent_podla_mena::start() {
    if (engine::Object* rodic = engine::find(target)) go().set_parent(rodic, true);
}

ENGINE_COMPONENT(nastav_parent_podla_mena, target)
