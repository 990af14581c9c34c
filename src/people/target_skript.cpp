/*
 * Registers the link from a ragdoll body to person and limb.
 */
#include "people/target_skript.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(target_skript, target, koncatina)
