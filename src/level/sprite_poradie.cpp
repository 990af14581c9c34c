/*
 * Steps a shared index at start and shows that sprite through sprite_nahoda.
 */
#include "level/sprite_poradie.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "level/sprite_nahoda.hpp"

int sprite_poradie::poradie = -1;

void sprite_poradie::start() {
    if (obrazky.empty()) {
        engine::log::info("CHYBA !!!  nemas priradene ziadne obrazky!!!");
        return;
    }
    // Leaves before the step, so an object that keeps its sprite uses up no turn.
    if (podla_levelky) return;
    ++poradie;
    // Lists may differ in length: after index 4, a list of three starts again at 0, and the shared
    // turn goes on from there.
    if (poradie < 0 || size_t(poradie) >= obrazky.size()) poradie = 0;
    sprite_nahoda::ukaz(go(), obrazky[size_t(poradie)]);
}

ENGINE_COMPONENT(sprite_poradie, podla_levelky, obrazky)
ENGINE_STATICS(sprite_poradie, poradie)
