/*
 * Registers the class and its flag under their own names.
 */
#include "rex/predmet_vlastnosti.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(predmet_vlastnosti, moznost_zakusnut)
