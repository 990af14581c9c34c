/*
 * Registers the per-variant shot values, which carry no behaviour here.
 */
#include "projectiles/vlastnosti_strely_skript.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(vlastnosti_strely_skript, typ_strely, rychlost_strely, sila_strely)
