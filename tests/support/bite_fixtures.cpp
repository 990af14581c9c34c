/*
 * Registers the component and its one object reference with the engine's registry.
 */
#include "bite_fixtures.hpp"

#include "engine/core/registry.hpp"

namespace fixture {
ENGINE_COMPONENT(test_huba, predmet_na_kusnutie)
}  // namespace fixture
