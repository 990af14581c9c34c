/*
 * Pushes this object's pose onto the target each physics step; without a target it does nothing.
 */
#include "level/odovzdaj_transform.hpp"

#include "engine/core/registry.hpp"

void odovzdaj_transform::fixed_update() {
    if (!target) return;
    target->set_position(go().position());
    target->set_rotation(go().rotation());
}

ENGINE_COMPONENT(odovzdaj_transform, target)
