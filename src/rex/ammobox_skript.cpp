/*
 * Registers the ammunition box, whose one field is its round count.
 */
#include "rex/ammobox_skript.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(ammobox_skript, pocet_nabojov)
