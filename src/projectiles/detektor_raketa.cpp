/*
 * Picks and keeps the target of the parent rocket. Trigger contacts propose targets, and each
 * physics step drops one that is no longer usable; the rocket reads the result through
 * platny_ciel, so both sides apply the same test. A usable target is kept until a helicopter is
 * touched, or a person while a car is held.
 */
#include "projectiles/detektor_raketa.hpp"

#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "projectiles/raketa_skript.hpp"

using engine::Object;

namespace {
bool ma(std::string_view s, std::string_view k) { return s.find(k) != std::string_view::npos; }
// A search that may only match at position 0 makes this a prefix test.
bool zacina(std::string_view s, std::string_view k) { return s.rfind(k, 0) == 0; }
bool rodic_zacina(const Object& o, std::string_view k) { return o.parent() && zacina(o.parent()->name(), k); }
}  // namespace

void detektor_raketa::start() {
    // A detector already linked by raketa_skript::najdi_casti keeps that rocket.
    if (!rs)
        if (Object* p = go().parent()) rs = p->get_component<raketa_skript>();
}

Object* detektor_raketa::platny_ciel() {
    Object* t = target.get();
    if (!t) return nullptr;
    if (t->destroyed() || !t->active_in_hierarchy()) return nullptr;
    if (t->name() == "mieritko") return t;  // the rex's aim point has no body
    // Read from the fields, so a body not yet built in its first step counts.
    auto* b = t->get_component<engine::Rigidbody2D>();
    // A target with no body at all passes; only a body that is present but switched off rejects
    // it.
    if (b && (!b->simulated || !b->enabled())) return nullptr;
    return t;
}

void detektor_raketa::fixed_update() {
    // A target gone, deactivated or fallen as a ragdoll is dropped.
    if (target && !platny_ciel()) target.reset();
}

void detektor_raketa::on_trigger_enter(engine::Collider2D& other) {
    if (rs) moja_strela = rs->moja_strela;
    Object& o = other.go();
    if (o.destroyed()) return;
    const std::string& n = o.name();
    Object* ciel = platny_ciel();
    if (moja_strela) {
        if (n == "karoseria" && rodic_zacina(o, "heli")) {
            target = &o;
        } else if (zacina(n, "panko") && !ma(n, "detektor")) {
            // A person displaces a car but not another person or a helicopter.
            if (!ciel || rodic_zacina(*ciel, "auto")) target = &o;
        } else if (n == "karoseria" && rodic_zacina(o, "auto")) {
            if (!ciel) target = &o;
        }
    } else if (n == "trex" && !ciel) {
        target = engine::find("mieritko");
        if (!target)
            if (Object* m = o.find("trex_anim/hips/spine/neck/head/mieritko")) target = m;
    }
}

ENGINE_COMPONENT(detektor_raketa, target, moja_strela, rs)
