/*
 * Flies and steers a rocket, decides what it explodes on and applies the damage. Each physics step
 * sets the velocity from heading and speed, then turns the body towards the target its detector
 * child offers. A hit goes through vybuch, which clears v_pohybe; that flag ends flight, steering
 * and further hits while the effects play out.
 */
#include "projectiles/raketa_skript.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/_moje.hpp"
#include "mechanisms/rozbitie.hpp"
#include "people/panko_controller.hpp"
#include "projectiles/detektor_raketa.hpp"
#include "projectiles/strela_skript.hpp"
#include "rex/dino_controller.hpp"
#include "vehicles/auto_skript.hpp"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {
bool ma(std::string_view s, std::string_view k) { return s.find(k) != std::string_view::npos; }
bool zacina(std::string_view s, std::string_view k) { return s.rfind(k, 0) == 0; }
}  // namespace

void raketa_skript::start() { najdi_casti(); }

void raketa_skript::najdi_casti() {
    // Both start and zabudni_ciel come here, in either order; only the first call does the search.
    if (najdene_) return;
    najdene_ = true;
    rb = go().get_component<engine::Rigidbody2D>();
    strela_kol = go().get_component<engine::Collider2D>();
    trex = engine::find("trex");
    dc = trex ? trex->get_component<dino_controller>() : nullptr;
    if (Object* d = go().child("detektor_raketa")) {
        dr = d->get_component<detektor_raketa>();
        if (dr) dr->rs = this;
    }
    // The rex's jaws do not stop a rocket (the rig may lack a lower jaw).
    if (strela_kol && trex)
        for (const char* cesta : {"trex_coll/hjaw_kk", "trex_coll/jaw_kk"})
            if (Object* celust = trex->find(cesta))
                for (auto* c : celust->get_components_in_children<engine::Collider2D>(true))
                    engine::physics::ignore_collision(*strela_kol, *c);
}

void raketa_skript::fixed_update() {
    if (!rb) return;
    const float dt = float(engine::time().delta());
    const Vec3 x3 = go().right();
    const Vec2 x(x3.x, x3.y);
    if (v_pohybe) {
        Vec2 v = x * rychlost + pridavok_rychlosti;
        rb->set_velocity(v);
        // The dot product with the heading gives the forward speed, the launcher's share included:
        // rychlost 10 with a launcher moving forward at 3 gives 13, still below 15, so rychlost
        // grows.
        const float f = v.x * x.x + v.y * x.y;
        if (f < 15) rychlost += 5 * dt;
        cas += dt;
        // Both conditions must hold; at a forward speed of 10 or more the launcher's share stays.
        if (f < 10 && cas > 1) pridavok_rychlosti = {0, 0};
        if (!_moje::on_screen(go(), 100)) {
            engine::destroy(&go());
            return;
        }
    } else {
        // Written again every step, so the exploded rocket stays put until it is destroyed.
        rb->set_velocity({0, 0});
    }
    Object* ciel = dr ? dr->platny_ciel() : nullptr;
    if (v_pohybe && ciel && cas > 0.4f && navigovana) {
        Vec3 d = ciel->position() - go().position();
        Vec2 u(d.x, d.y);
        const float l = std::sqrt(u.x * u.x + u.y * u.y);
        // A target at the rocket's own position gives a zero direction, so no division by zero and
        // no turn.
        u = l < 0.00001f ? Vec2(0, 0) : u / l;
        // Turning towards the target counter-clockwise on screen; a mirrored
        // rocket's body turns the other way for the same angular velocity.
        const Vec3 y3 = go().up();
        // The sign of right cross up: right (1, 0) with up (0, 1) gives 1, with a mirrored up (0,
        // -1) it gives -1.
        const float smer = x.x * y3.y - x.y * y3.x < 0 ? -1.f : 1.f;
        // For unit vectors the cross product is the sine of the angle between them: heading (1, 0)
        // and target direction (0, 1) give 1, the full gain, while an aligned rocket gets 0.
        rb->set_angular_velocity(smer * (x.x * u.y - x.y * u.x) * uhlova_rychlost);
        uhlova_rychlost += 100 * dt;
    } else {
        // Without this the last turn rate would persist after the target is lost; the rocket now
        // flies straight on.
        rb->set_angular_velocity(0);
    }
}

void raketa_skript::on_trigger_enter(engine::Collider2D& other) {
    Object& o = other.go();
    if (o.destroyed() || !v_pohybe) return;
    const std::string& n = o.name();
    if (moja_strela) {
        if (n == "karoseria") {
            vybuch();
            Object* rodic = o.parent();
            // Strength 20 against koef_vydrz 2 takes 50 life; a koef_vydrz of 0 counts as 1. The
            // explosion happens even if the parent has no auto_skript.
            if (auto* a = rodic ? rodic->get_component<auto_skript>() : nullptr)
                a->zivot -= 5 * sila_strely / (a->koef_vydrz != 0 ? a->koef_vydrz : 1);
            return;
        }
        // People other than the detector's current choice are flown through.
        if (zacina(n, "panko") && !ma(n, "detektor") && dr && dr->platny_ciel() == &o) {
            vybuch();
            if (auto* pc = o.get_component<panko_controller>()) {
                pc->zivot = 0;
                pc->aktivny = true;
            }
            return;
        }
        // Wood breaks at once whatever its remaining life, unlike under a bullet, which takes off
        // 20.
        if (auto* r = o.get_component<rozbitie>()) {
            vybuch();
            r->rozbitie_dreva();
        }
        return;
    }
    dino_controller* d = dc.get();
    if (d && trex && !trex->destroyed() && o.layer_name() == "trex_coll") {
        vybuch();
        d->rex_bolest();
        d->zivot -= sila_strely;
        _moje::print_orange("uberam: " + std::to_string(int(std::lround(sila_strely))));
        if (d->zivot <= 0) strela_skript::stuchni_hlavu_rexa(*trex, {float(_moje::random_range(-600, 600)), 1600});
    }
}

void raketa_skript::vybuch() {
    // Cleared ahead of the guard, so a repeated call still stops the rocket but does not restart
    // the effects or the timer.
    v_pohybe = false;
    if (vybuchla_) return;
    vybuchla_ = true;
    if (Object* v = go().child("vybuch_moj")) v->set_active(true);
    if (Object* ch = go().child("chvost"))
        for (auto* p : ch->get_components_in_children<engine::ParticleSystem>(true)) p->stop();
    if (Object* s = go().child("nitro_snd"))
        if (auto* a = s->get_component<engine::AudioSource>()) a->stop();
    // Only the sprite is hidden: deactivating the whole object would also cut off the child
    // effects.
    if (auto* s = go().get_component<engine::SpriteRenderer>()) s->set_enabled(false);
    engine::destroy(&go(), 5);
}

void raketa_skript::zabudni_ciel() {
    // Called before start, dr would still be empty and the detector's target would survive.
    najdi_casti();
    if (dr) dr->target.reset();
}

ENGINE_COMPONENT(raketa_skript, rychlost, sila_strely, v_pohybe, moja_strela, hlaven, rb, strela_kol, trex,
                 pridavok_rychlosti, cas, dr, uhlova_rychlost, dc, navigovana)
ENGINE_METHODS(raketa_skript, vybuch, zabudni_ciel)
