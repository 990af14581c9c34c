/*
 * Moves a star through its states by flags that are set and not taken back. on_trigger_enter ties
 * it to a carrier; update polls that carrier, calls vyskoc when it is gone, then runs the clock
 * `cas` and hands over to let for the flight, which ends with the star destroying itself. All
 * stars share the count in well_done_skript: start reads it before emptying the HUD slots, and
 * vyskoc raises it to number the star.
 */
#include "level/hviezda_skript.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "level/PlaySound.hpp"
#include "level/well_done_skript.hpp"
#include "rex/dino_controller.hpp"

namespace {

constexpr const char* kSloty[3] = {"Canvas/scalovacka/hviezdicky/hviezda01", "Canvas/scalovacka/hviezdicky/hviezda02",
                                   "Canvas/scalovacka/hviezdicky/hviezda03"};
// Seconds of bouncing before the star heads for the HUD, and the longest flight.
constexpr float kSkakanie = 3;
constexpr float kNajdlhsie = 8;
// Near enough to the slot (in x and in y) to count as arrived.
constexpr float kPristatie = 0.45f;
// Over the HUD while it flies in.
constexpr int kPoradieLetu = 50;

// The flight aims at the slot's "particles" child; its parent is the slot object that gets
// switched on at arrival.
engine::ObjRef ciel_slotu(int i) {
    engine::Object* s = engine::find_any(kSloty[i]);
    return s ? s->child("particles") : nullptr;
}

}  // namespace

void hviezda_skript::start() {
    if (auto* sr = go().get_component<engine::SpriteRenderer>()) sr->set_enabled(false);
    if (engine::Object* t = engine::find("trex")) dc = t->get_component<dino_controller>();
    target1 = ciel_slotu(0);
    target2 = ciel_slotu(1);
    target3 = ciel_slotu(2);
    if (engine::Object* g = engine::find_any("Canvas/gramec")) ps = g->get_component<PlaySound>();
    rb = go().get_component<engine::Rigidbody2D>();
    // The HUD starts with its slots empty; a star copied in later in the
    // level must not empty the slots other stars have filled.
    if (well_done_skript::pocet_hviezd == 0)
        for (const char* s : kSloty)
            if (engine::Object* o = engine::find_any(s)) o->set_active(false);
}

void hviezda_skript::on_trigger_enter(engine::Collider2D& other) {
    if (hviezda_prichytena || hviezda_aktivovana) return;
    // A carrier is something solid with a body of its own; the rex's
    // detectors and other zones passing by are not.
    engine::Rigidbody2D* telo = other.attached_rigidbody();
    // Only the first solid body is taken, as `hviezda_prichytena` blocks later ones. Without a
    // joint the star never attaches and so never pops out.
    if (!telo || other.is_trigger) return;
    auto* klb = go().get_component<engine::FixedJoint2D>();
    if (!klb) return;
    klb->connected_body = telo;
    klb->set_enabled(true);
    hviezda_prichytena = true;
}

// A missing joint or body counts as gone. A carrier without a sprite on its own object is judged
// by its body and active state alone.
bool hviezda_skript::nosic_zmizol() const {
    auto* klb = go().get_component<engine::FixedJoint2D>();
    engine::Rigidbody2D* telo = klb ? klb->connected_body.get() : nullptr;
    if (!telo || telo->destroyed() || !telo->go().active_in_hierarchy()) return true;
    auto* sr = telo->go().get_component<engine::SpriteRenderer>();
    return sr && !sr->enabled();
}

void hviezda_skript::update() {
    if (hviezda_prichytena && !hviezda_aktivovana && nosic_zmizol()) vyskoc();
    if (!hviezda_aktivovana || animacia_ukoncena) return;

    cas += float(engine::time().delta());
    if (!goto_canvas && cas > kSkakanie) {
        goto_canvas = true;
        // From here let sets the position directly, so the simulation stops first; gravity and
        // contacts would otherwise go on moving the body as well.
        if (rb) rb->simulated = false;
        target = cislo_hviezdy <= 1 ? target1 : cislo_hviezdy == 2 ? target2 : target3;
        if (auto* sr = go().get_component<engine::SpriteRenderer>()) {
            sr->sorting_layer = "canvas";
            sr->order = kPoradieLetu;
        }
    }
    if (goto_canvas) let();
}

// Turns the hidden rider into a free physics body. The joint must let go, or the star would stay
// tied to its carrier, and the colliders must stop being triggers, or it would fall through the
// ground instead of bouncing.
void hviezda_skript::vyskoc() {
    hviezda_aktivovana = true;
    if (auto* klb = go().get_component<engine::FixedJoint2D>()) {
        klb->connected_body = nullptr;
        klb->set_enabled(false);
    }
    for (auto* c : go().get_components<engine::Collider2D>()) c->is_trigger = false;
    go().set_layer("crepina");
    if (rb) {
        rb->mass = 1;
        rb->gravity_scale = 1;
        rb->simulated = true;
        rb->set_velocity({3 * (dc ? dc->facing_right_f : 1.0f), 8});
    }
    if (auto* sr = go().get_component<engine::SpriteRenderer>()) sr->set_enabled(true);
    if (engine::Object* p = go().child("particles"))
        if (auto* ps_ = p->get_component<engine::ParticleSystem>()) ps_->play();
    // Raised before it is read, so the first star gets number 1, and a star starting later sees a
    // count above 0 and leaves the slots alone.
    cislo_hviezdy = ++well_done_skript::pocet_hviezd;
    engine::tween::after(
        0.2,
        [this] {
            if (ps) ps->zahraj_shot("respawn");
        },
        *this);
}

void hviezda_skript::let() {
    const float dt = float(engine::time().delta());
    inkrisik += dt / 5;
    // With no slot to fly to, the star is removed without a sound or a lit slot.
    if (!target) {
        animacia_ukoncena = true;
        engine::destroy(&go());
        return;
    }
    const engine::Vec3 odkial = go().position();
    const engine::Vec3 kam = target->position();
    // A share of the remaining way, not of the whole, measured anew each frame because the slot
    // may move. With frames of 0.02 s it begins at 0.004 + 0.08 = 0.084 and is about 0.28 after a
    // second. The clamp keeps a long frame from overshooting: 0.25 s gives 1.05, cut to 1.
    const float k = std::clamp(inkrisik + 4 * dt, 0.0f, 1.0f);
    go().set_position(odkial + (kam - odkial) * k);

    const engine::Vec3 p = go().position();
    // `cas` runs from the pop, so the limit of 8 leaves about 5 s of flight after 3 s of bouncing.
    // Running out of time lights the slot just as arriving does.
    if ((std::abs(p.x - kam.x) < kPristatie && std::abs(p.y - kam.y) < kPristatie) || cas > kNajdlhsie) {
        animacia_ukoncena = true;
        if (engine::Object* slot = target->parent()) slot->set_active(true);
        if (ps) ps->zahraj_shot("positivewin");
        engine::destroy(&go());
    }
}

ENGINE_COMPONENT(hviezda_skript, hviezda_prichytena, hviezda_aktivovana, goto_canvas, animacia_ukoncena, dc, target,
                 target1, target2, target3, rb, cas, cislo_hviezdy, ps, inkrisik)
