/*
 * Fires projectiles on a fixed-step timer through the spawner found in the scene. start() settles
 * the barrel and the first due time, fixed_update() decides when a shot is due, and vystrel() can
 * also be called directly.
 */
#include "projectile_fixtures.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "projectiles/vytvor_strely_skript.hpp"

namespace fixture {

void test_strelec::start() {
    if (!hlaven) hlaven = go().child("ustie");
    dalsi_ = oneskorenie;
}

void test_strelec::vystrel() {
    engine::Object* s = engine::find("strely");
    auto* v = s ? s->get_component<vytvor_strely_skript>() : nullptr;
    engine::Object* h = hlaven.get();
    // A shot without spawner or barrel is not counted towards `pocet`.
    if (!v || !h) return;
    if (raketa)
        v->vypusti_raketu(*h, typ_strely, moja_strela, pridavok_rychlosti.x, pridavok_rychlosti.y, navigovana);
    else
        v->vypusti_strelu(*h, typ_strely, moja_strela, pridavok_rychlosti.x, pridavok_rychlosti.y,
                          koeficient_sily_strely);
    ++vystrelene;
}

void test_strelec::fixed_update() {
    if (!enabled()) return;
    cas_ += float(engine::time().delta());
    // Catches up when a step spans several intervals: with interval 0.1 and no delay, a first step
    // of 0.25 s fires at 0, 0.1 and 0.2.
    while (cas_ >= dalsi_ && (pocet == 0 || vystrelene < pocet)) {
        vystrel();
        dalsi_ += interval;
    }
}

}  // namespace fixture

using fixture::test_strelec;
ENGINE_COMPONENT(test_strelec, hlaven, typ_strely, moja_strela, raketa, navigovana, interval, oneskorenie,
                 pocet, koeficient_sily_strely, pridavok_rychlosti, vystrelene)
ENGINE_METHODS(test_strelec, vystrel)
