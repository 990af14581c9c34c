/*
 * Reparents its object once, at start; without a target nothing changes.
 */
#include "level/nastav_parent.hpp"

#include "engine/core/registry.hpp"

void nastav_parent::start() {
    if (target) go().set_parent(target.get(), true);
}

ENGINE_COMPONENT(nastav_parent, target)
