#include "level/ciel_skript.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "level/_game.hpp"
#include "rex/dino_controller.hpp"

namespace {
// How far the rex must walk away before the finish sends it back again.
constexpr float kVzdialenostPrompt = 15;
}  // namespace

void ciel_skript::start() {
    if (engine::Object* cam = engine::get().find_with_tag("MainCamera")) _game = cam->get_component<::_game>();
    trex = engine::find("trex");
    if (trex) dc = trex->get_component<dino_controller>();
}

void ciel_skript::fixed_update() {
    if (trex && std::abs(trex->position().x - go().position().x) > kVzdialenostPrompt) moznost_ukazania_go_back = true;
    pocet_pankov_v_hube = dc && dc->anim_huba_isplaying("huba_panko") ? 1 : 0;
}

void ciel_skript::on_trigger_enter(engine::Collider2D& other) {
    if (other.go().name() != "trex" || !_game) return;
    if (::_game::well_done_vybehlo || ::_game::failed_vybehlo) return;
    ::_game& g = *_game;

    if (g.level_eaten) {
        // The person in the mouth is counted and swallowed before the level
        // is judged, so its points are in the score the complete screen records.
        const int pocet = ::_game::pocet_eaten + pocet_pankov_v_hube;
        const int ciel = g.vlastne_to_eat != 0 ? g.vlastne_to_eat : ::_game::to_eat;
        if (pocet_pankov_v_hube > 0) prehltni_panka();
        if (pocet >= ciel) {
            g.zavolaj_well_done();
        } else if (moznost_ukazania_go_back) {
            g.ukaz_textbox("go back and\neat them all!", false, true, "svih3");
            moznost_ukazania_go_back = false;
        }
    } else if (g.level_destroyed) {
        const int ciel = g.vlastne_to_destroy != 0 ? g.vlastne_to_destroy : ::_game::to_destroy;
        if (::_game::pocet_destroyed >= ciel) {
            g.zavolaj_well_done();
        } else if (moznost_ukazania_go_back) {
            g.ukaz_textbox("go back and\ndestroy them all!", false, true, "svih3");
            moznost_ukazania_go_back = false;
        }
    }
}

// The rex's own swallow (its controller's `prehltni_panka`, found by name on
// the rex): it counts the person and pays its points.
void ciel_skript::prehltni_panka() {
    pocet_pankov_v_hube = 0;
    if (!trex) return;
    for (size_t i = 0; i < trex->component_count(); ++i) {
        engine::Component* c = trex->component(i);
        if (c->class_info() && c->class_info()->method("prehltni_panka")) {
            engine::get().call(*c, "prehltni_panka");
            return;
        }
    }
}

ENGINE_COMPONENT(ciel_skript, _game, moznost_ukazania_go_back, trex, dc, pocet_pankov_v_hube)
