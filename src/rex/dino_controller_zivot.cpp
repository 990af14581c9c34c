// The rex's life: pain, the life bar, death into the ragdoll.
#include <cmath>

#include "engine/anim/ik.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/joint2d.hpp"
#include "level/PlaySound.hpp"
#include "level/_moje.hpp"
#include "level/nastav_transform.hpp"
#include "level/odovzdaj_transform.hpp"
#include "rex/bar3_skript.hpp"
#include "rex/dino_controller.hpp"

void dino_controller::rex_bolest() {
    if (zivot <= 0) return;
    if (!trpenie) {
        trpenie = true;
        // The rex's cut-out pieces are its skinned meshes: all of them flash.
        if (trex_anim) {
            _moje::blikni_spritemesh(*trex_anim);
            _moje::blikni(*trex_anim, 1);
        }
        if (bolest_) engine::tween::cancel(bolest_);
        // Not the rex's own timer: its death cancels what the rex owns, and a
        // flash still running then must end all the same.
        engine::Handle<dino_controller> ja(this);
        bolest_ = engine::tween::after(0.2, [ja] { if (ja) ja->trpenie = false; }, engine::tween::unbound);
        idecko = int(bolest_ & 0x7fffffff);
    }
    if (PlaySound* p = ps ? ps->get_component<PlaySound>() : nullptr) p->zahraj_shot_nanovo("au_rex02");
}

void dino_controller::nastav_lifebar() {
    if (zivot != zivot_zaloha) {
        float od = zivot_original != 0 ? zivot_zaloha / zivot_original * 100 : 0;
        float po = zivot_original != 0 ? zivot / zivot_original * 100 : 0;
        if (bar3_skript* bar = lifebar_rex ? lifebar_rex->get_component<bar3_skript>() : nullptr) {
            // The tween belongs to the bar, so the rex's death does not stop it halfway.
            engine::Handle<bar3_skript> b(bar);
            engine::tween::value(*bar, od, po, 0.5, [b](float v) { if (b) b->hodnota = v; });
        }
    }
    if (zivot <= 0 && zivot_zaloha > 0) zomri("");
    zivot_zaloha = zivot;
}

void dino_controller::zomri(std::string dovod) {
    zivot = 0;
    nastav_koliziu_ragdoll(true);
    engine::Object* z = zradlo.get();
    const bool zradlo_ukazane = z && z->active_self();
    const bool nic_v_hube = !skutocny_predmet_v_hube || !predmet_zradlo || !predmet_zradlo->active_self();
    // The mouth freezes as it is unless it holds something, which it may still
    // spit out (with a fifth of the force).
    if (anim_huba && ((!zradlo_ukazane && nic_v_hube) || anim_huba_isplaying("huba_otvorena")))
        anim_huba->set_enabled(false);
    if (zradlo_ukazane)
        if (auto* a = z->get_component<engine::Animator>()) a->set_enabled(false);
    // Unbound: the rex's own tweens are cancelled next, and the level must fail all the same.
    engine::Handle<::_game> g = _game;
    engine::tween::after(0.4, [g, dovod] { if (g) g->failed_prid(dovod); }, engine::tween::unbound);
    zahraj("smrt_rex01");
    engine::tween::cancel(go());
    naklon_ = 0;
    vytvor_ragdoll();
    if (engine::Object* o = oko.get()) {
        // The jaw may be open, and the ragdoll moves it: the eye goes with the head.
        if (engine::Object* hlava = o->parent() ? o->parent()->parent() : nullptr) {
            o->set_parent(hlava, false);
            o->set_local_position(oko_v_hlave_);
            o->set_local_euler({0, 0, 0});
        }
        o->set_active(true);
    }
    if (telo_) telo_->set_enabled(false);
    if (rb) rb->simulated = false;
}

void dino_controller::vytvor_ragdoll() {
    engine::log::info("vytvor_ragdoll");
    for (auto* o : {controls.get(), iks.get(), head_ik.get()})
        if (o) o->set_active(false);
    if (anim) anim->set_enabled(false);
    if (trex_anim) {
        for (auto* ik : trex_anim->get_components_in_children<engine::LimbIK>(true)) ik->set_enabled(false);
        for (auto* ik : trex_anim->get_components_in_children<engine::CCDIK>(true)) ik->set_enabled(false);
    }
    engine::Object* coll = trex_coll.get();
    if (!coll) return;
    // 1: every part falls freely; from now on the skeleton follows the parts.
    for (size_t i = 0; i < coll->child_count(); ++i) {
        engine::Object* diel = coll->child(i);
        if (auto* c = diel->get_component_in_children<engine::CapsuleCollider2D>(true)) c->is_trigger = false;
        auto* telo = diel->get_component<engine::Rigidbody2D>();
        if (telo) {
            telo->set_body_type(engine::BodyType::dynamic);
            telo->gravity_scale = 1;
        }
        if (auto* n = diel->get_component<nastav_transform>()) n->set_enabled(false);
        if (auto* o = diel->get_component<odovzdaj_transform>()) o->set_enabled(true);
        // The feet pulled back topple the rex forwards.
        const std::string& meno = diel->name();
        if (telo && (meno.find("foot") != std::string::npos || meno.find("fingers") != std::string::npos))
            telo->add_force({-400.f * float(smer), 0});
    }
    // 2: each hinge keeps its limits about the rest pose, however bent the
    // animation left it; a mirrored rex mirrors them.
    for (size_t i = 0; i < coll->child_count(); ++i) {
        engine::Object* diel = coll->child(i);
        auto* h = diel->get_component<engine::HingeJoint2D>();
        auto* telo = diel->get_component<engine::Rigidbody2D>();
        if (!h || !telo) continue;
        float d = h->connected_body ? nastav_transform::wrap180(h->connected_body->rotation() - telo->rotation()) : 0;
        auto* n = diel->get_component<nastav_transform>();
        float delta = nastav_transform::wrap180(d - (n ? n->zvierac : 0));
        float dolna = h->lower_angle - delta, horna = h->upper_angle - delta;
        if (!facing_right) {
            float t = dolna;
            dolna = -horna;
            horna = -t;
            if (h->use_motor) h->motor_speed = -h->motor_speed;
        }
        h->lower_angle = dolna;
        h->upper_angle = horna;
        h->set_enabled(true);
    }
    // 3: the ragdoll carries on the animation's motion.
    for (size_t i = 0; i < coll->child_count(); ++i) {
        engine::Object* diel = coll->child(i);
        auto* telo = diel->get_component<engine::Rigidbody2D>();
        auto* n = diel->get_component<nastav_transform>();
        if (!telo || !n) continue;
        telo->set_velocity(n->vel);
        telo->set_angular_velocity(n->ang_vel);
    }
    set_enabled(false);
}
