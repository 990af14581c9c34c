/*
 * Keeps track of what the rex's mouth can reach, in three separate slots: a person to eat, an
 * object to pick up and an object to bite. Each update slides the mouth's trigger along its local
 * x to suit the angle at which it sits from the rex. Colliders entering the trigger are sorted
 * into a slot by their object's name, and leaving it empties the slot again.
 */
#include "rex/dotyk_huba.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider2d.hpp"
#include "level/_moje.hpp"
#include "people/target_skript.hpp"
#include "projectiles/raketa_skript.hpp"
#include "rex/dino_controller.hpp"
#include "rex/susedia_rexa.hpp"

namespace {

bool ma(std::string_view s, std::string_view k) { return s.find(k) != std::string_view::npos; }

// The component of a class that may not be built yet, by its registered name.
engine::Component* skript(engine::Object& o, const char* trieda) { return o.get_component(trieda); }

}  // namespace

// The angle becomes a share from 0 to 1, which moves x from 3.15 down to 1.2. Facing right, 50
// degrees gives 3.15, 72 gives 2.175 and 94 gives 1.2; facing left, 125, 104 and 83 give the same.
// Angles beyond either end are clamped.
float dotyk_huba::poloha_x(float uhol, bool facing_right) {
    float a = facing_right ? (uhol - 50.f) / 44.f : (uhol - 125.f) / -42.f;
    a = std::clamp(a, 0.f, 1.f);
    return 3.15f - 1.95f * a;
}

void dotyk_huba::start() {
    if (!rex) rex = engine::find_any("trex");
}

void dotyk_huba::update() {
    engine::Object* r = rex.get();
    if (!r) return;
    auto* dc = r->get_component<dino_controller>();
    engine::Vec3 d = go().position() - r->position();
    // The sign is dropped, so a mouth above the rex's origin and one equally far below it count
    // alike.
    float uhol = std::fabs(glm::degrees(std::atan2(d.y, d.x)));
    engine::Vec3 p = go().local_position();
    go().set_local_position({poloha_x(uhol, dc ? dc->facing_right : true), p.y, 0});
}

// Names match on any part and the first match wins, so the order of the tests matters.
void dotyk_huba::on_trigger_enter(engine::Collider2D& other) {
    engine::Object& o = other.go();
    const std::string& n = o.name();
    if (ma(n, "panko")) {
        // A person with a jetpack_skript fills no slot, since the later tests are then skipped.
        if (!skript(o, "jetpack_skript")) panko_na_zozratie = &o;
    } else if (ma(n, "torso_ragdoll")) {
        if (auto* t = o.get_component<target_skript>()) panko_na_zozratie = t->target;
    } else if (ma(n, "_na_zozratie")) {
        predmet_na_zozratie = &o;
    } else if (ma(n, "karoseria")) {
        // Cars are picked up; trucks are bitten; some vehicles are neither.
        engine::Component* auto_ = o.parent() ? skript(*o.parent(), "auto_skript") : nullptr;
        bool kamion = susedia_rexa::pole_bool(auto_, "kamion");
        bool nekusnutelne = susedia_rexa::pole_bool(auto_, "nekusnutelne");
        if (auto_ && !kamion && !nekusnutelne) predmet_na_zozratie = &o;
        else if (auto_ && kamion && !nekusnutelne) predmet_na_kusnutie = &o;
    } else if (ma(n, "sud_plechovy") || ma(n, "kusatko") || ma(n, "vypinac")) {
        predmet_na_zozratie = &o;
    } else if (ma(n, "bedna_drevena") || ma(n, "sud_dreveny") || ma(n, "nabytok") || ma(n, "regal") ||
               ma(n, "plynova_bomba_vypluta") || ma(n, "zralok_telo")) {
        predmet_na_kusnutie = &o;
    } else if (ma(n, "kusavka")) {
        // Takes only an empty slot, whereas a crate or barrel above replaces what is there.
        if (!predmet_na_kusnutie) predmet_na_kusnutie = &o;
    } else if (ma(n, "jetpack")) {
        if (!predmet_na_kusnutie) predmet_na_kusnutie = &o;
    } else if (ma(n, "ammobox_")) {
        predmet_na_zozratie = &o;
    } else if (ma(n, "raketa0")) {
        // The rex's own rockets fly on.
        auto* rs = o.get_component<raketa_skript>();
        if (!(rs && rs->moja_strela)) predmet_na_zozratie = &o;
    } else if (ma(n, "zralok_col")) {
        predmet_na_zozratie = &o;
    }
}

void dotyk_huba::on_trigger_exit(engine::Collider2D& other) {
    engine::Object& o = other.go();
    // For a ragdoll the slot holds the torso's target, so comparing it with the torso itself would
    // not match.
    bool ragdoll_panka = ma(o.name(), "torso_ragdoll") && o.get_component<target_skript>();
    if (panko_na_zozratie && (panko_na_zozratie.get() == &o || ragdoll_panka)) {
        panko_na_zozratie.reset();
        refresni();
    }
    if (predmet_na_zozratie && predmet_na_zozratie.get() == &o) {
        // Emptied before the refresh, so the slot is already free when the collider is refreshed.
        predmet_na_zozratie.reset();
        refresni();
    }
    if (predmet_na_kusnutie && predmet_na_kusnutie.get() == &o) {
        predmet_na_kusnutie.reset();
        refresni();
    }
}

bool dotyk_huba::nieco_pri_hube() const { return panko_na_zozratie || predmet_na_zozratie || predmet_na_kusnutie; }

void dotyk_huba::refresni() {
    if (auto* c = go().get_component<engine::Collider2D>()) _moje::refresni_collider(*c);
}

ENGINE_COMPONENT(dotyk_huba, panko_na_zozratie, predmet_na_zozratie, predmet_na_kusnutie, rex)
