#pragma once
// What every person reads from its scene (the rex, the borders, the level
// controller, the crowd sorter, the projectile spawner, "bordel"), looked up
// once for all the people of a scene instead of once per person: a level
// starts its whole crowd in one frame, and a whole-scene search per person
// would grow with the square of the crowd.
//
// Guarantees: the answer is what `engine::find_any` gives (the first match,
// inactive objects included). An object found is kept until it is destroyed
// or the scene changes; a name that found nothing is looked up again in a
// later frame (the object may be made later), never twice in one frame.
#include <string_view>

#include "engine/core/object.hpp"

class _game;

namespace okolie_panka {

// `engine::find_any(meno)`, shared by the people of the scene.
engine::Object* najdi(std::string_view meno);
// The level controller (`_game`, inactive included), shared the same way.
::_game* hra();

}  // namespace okolie_panka
