/*
 * Turns events of the mouth animations into sounds, blood bursts and a call on the rex's
 * controller. start() finds the rex and its sound child at once, the bursts a moment later.
 * akcia01 and akcia02 choose by the controller's typ_zradla, and a value other than "metal" or
 * "krv" does nothing. Sounds go through zahraj and bursts through zapni, which skip a target that
 * was not found.
 */
#include "rex/krv_huba_skript.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/tween.hpp"
#include "level/PlaySound.hpp"
#include "level/_moje.hpp"
#include "menus/player_prefs.hpp"
#include "rex/dino_controller.hpp"

void krv_huba_skript::start() {
    if (engine::Object* rex = engine::find_any("trex")) {
        dc = rex->get_component<dino_controller>();
        ps = rex->child("gramec");
    }
    // The bursts move under "bordel" as they start themselves; they are there a moment later.
    engine::Handle<krv_huba_skript> ja(this);
    // Until this runs, a burst not yet set is skipped by zapni, so an early bite can sound without
    // bleeding.
    engine::tween::after(
        0.05,
        [ja] {
            if (!ja) return;
            ja->blood1 = engine::find_any("bordel/blood1");
            ja->blood2 = engine::find_any("bordel/blood2");
            ja->blood3 = engine::find_any("bordel/blood3");
            if (!ja->blood1 || !ja->blood2 || !ja->blood3) _moje::print_red("krv_huba_skript: no \"bordel/blood1..3\"");
        },
        *this);
}

void krv_huba_skript::zahraj(const char* zvuk) {
    if (PlaySound* p = ps ? ps->get_component<PlaySound>() : nullptr) p->zahraj_shot(zvuk);
}

void krv_huba_skript::zapni(const engine::ObjRef& krv) {
    // The preference is asked on each call, so turning blood off stops later bursts, not one
    // already playing.
    if (!player_prefs::krv() || !krv) return;
    if (auto* p = krv->get_component<engine::ParticleSystem>()) p->play();
}

void krv_huba_skript::akcia01() {
    if (!dc) return;
    if (dc->typ_zradla == "metal") {
        zahraj_metal_crash();
    } else if (dc->typ_zradla == "krv") {
        zahraj_maso();
        zapni_blood1();
    }
}

void krv_huba_skript::akcia02() {
    if (!dc) return;
    if (dc->typ_zradla == "metal") {
        zahraj_hlt_rex01();
    } else if (dc->typ_zradla == "krv") {
        zahraj_hlt_rex01();
        zapni_blood2();
    }
}

void krv_huba_skript::deaktivuj_predmet_zradlo() {
    if (dc) dc->deaktivuj_predmet_zradlo();
}

void krv_huba_skript::zapni_blood1() { zapni(blood1); }
void krv_huba_skript::zapni_blood2() { zapni(blood2); }
void krv_huba_skript::zapni_blood3() { zapni(blood3); }

void krv_huba_skript::zahraj_maso() {
    if (dc) dc->zahraj_maso();
}

void krv_huba_skript::zahraj_hlt_rex01() { zahraj("hlt_rex01"); }

void krv_huba_skript::zahraj_metal_crash() {
    zahraj("metal01");
    zahraj("metal02");
    engine::Handle<krv_huba_skript> ja(this);
    // Both delays count from this call, so the pairs fall at 0, 0.2 and 0.4 s and each sound plays
    // twice. The handle is tested because the component may be gone by then.
    engine::tween::after(0.2, [ja] { if (ja) { ja->zahraj("metal02"); ja->zahraj("metal03"); } }, *this);
    engine::tween::after(0.4, [ja] { if (ja) { ja->zahraj("metal03"); ja->zahraj("metal01"); } }, *this);
}

ENGINE_COMPONENT(krv_huba_skript, blood1, blood2, blood3, ps, dc)
ENGINE_METHODS(krv_huba_skript, akcia01, akcia02, deaktivuj_predmet_zradlo, zapni_blood1, zapni_blood2,
               zapni_blood3, zahraj_maso, zahraj_hlt_rex01, zahraj_metal_crash)
