/*
 * Keeps the starting values of the rex, the band and the sun, and computes each frame's placement
 * from them. Nothing is added up from frame to frame, so when the rex walks back, both return
 * exactly.
 */
#include "level/posuvanie_pozadia.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

void posuvanie_pozadia::start() {
    rex = engine::find("trex");
    if (engine::Object* r = rex.get()) original_rex_x = r->position().x;
    original_pozadie_x = go().local_position().x;
    if (engine::Object* s = slnko.get()) original_slnko_rotacia = s->local_euler().z;
}

void posuvanie_pozadia::update() {
    engine::Object* r = rex.get();
    if (!r) return;
    const float d = r->position().x - original_rex_x;
    engine::Vec3 p = go().local_position();
    // With the defaults, a rex 100 units on puts the band 5 units left of its start and the sun 50
    // degrees below its starting angle.
    go().set_local_position({original_pozadie_x - d * posuv, p.y, p.z});
    if (engine::Object* s = slnko.get()) s->set_local_euler({0, 0, original_slnko_rotacia - d * rotacia_slnka});
}

ENGINE_COMPONENT(posuvanie_pozadia, posuv, rotacia_slnka, rex, slnko, original_rex_x, original_pozadie_x,
                 original_slnko_rotacia)
