/*
 * Ties an on/off button to whichever store key kluc names. start asks player_prefs::zapnute, so a
 * key never chosen shows its default; a click stores 1 or 0.
 */
#include "menus/prepni_nastavenie.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/graphic.hpp"
#include "menus/player_prefs.hpp"

void prepni_nastavenie::start() {
    zapnuty = player_prefs::zapnute(kluc);
    ukaz();
}

void prepni_nastavenie::prepni() {
    if (kluc.empty()) return;
    zapnuty = !zapnuty;
    engine::store().set_int(kluc, zapnuty ? 1 : 0);
    engine::store().commit();
    // Comes after the store write because it reads the setting back from there.
    player_prefs::aplikuj_nastavenia();
    ukaz();
}

void prepni_nastavenie::ukaz() {
    if (auto* img = go().get_component<engine::Image>()) img->sprite = zapnuty ? obrazok_zap : obrazok_vyp;
}

ENGINE_COMPONENT(prepni_nastavenie, kluc, obrazok_zap, obrazok_vyp, zapnuty)
ENGINE_METHODS(prepni_nastavenie, prepni)
