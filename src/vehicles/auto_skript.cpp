/*
 * Registers the vehicle's life and toughness as fields reachable by name.
 */
#include "vehicles/auto_skript.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(auto_skript, zivot, koef_vydrz)
