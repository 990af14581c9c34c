/*
 * Registers the shark's fighting flag and life as named fields.
 */
#include "vehicles/zralok_skript.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(zralok_skript, aktivny, zivot)
