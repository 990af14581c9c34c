#pragma once
// What one kind of shot is: on each variant child of the bullet template
// ("strela01" … "strela13") and on each rocket template. The values are the
// scene's; the spawner copies them onto the bullet or rocket it fires.
#include "engine/core/component.hpp"

class vlastnosti_strely_skript : public engine::Component {
public:
    int typ_strely = 0;          // the type number callers fire (1, 2, 3, 11, 12, 13; rockets 1, 2)
    float rychlost_strely = 0;   // speed in units/s (under the 120 units/s step cap)
    float sila_strely = 0;       // strength: damage before the caller's factor
};
