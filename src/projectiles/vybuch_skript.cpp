/*
 * Has a started explosion destroy its own object after trvanie seconds.
 */
#include "projectiles/vybuch_skript.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

void vybuch_skript::start() { engine::destroy(&go(), trvanie); }

ENGINE_COMPONENT(vybuch_skript, trvanie)
