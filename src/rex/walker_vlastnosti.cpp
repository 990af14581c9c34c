/*
 * Registers the class and its speed factor under their own names.
 */
#include "rex/walker_vlastnosti.hpp"

#include "engine/core/registry.hpp"

ENGINE_COMPONENT(walker_vlastnosti, koef_spomalenia_vystup)
