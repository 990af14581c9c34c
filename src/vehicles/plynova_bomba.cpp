/*
 * Marks a gas bottle as lit; a second call changes nothing.
 */
#include "vehicles/plynova_bomba.hpp"

#include "engine/core/registry.hpp"

void plynova_bomba::spusti_horenie() { horenie_spustene = true; }

ENGINE_COMPONENT(plynova_bomba, horenie_spustene)
ENGINE_METHODS(plynova_bomba, spusti_horenie)
