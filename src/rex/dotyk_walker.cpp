/*
 * Follows the rex's body with a detector and turns the slopes it overlaps into one angle. The
 * start measures the offset that each fixed step subtracts from the body's position, so it has to
 * run before the first step. The trigger events keep the list of slopes between steps, and the
 * step reads the newest one left in it.
 */
#include "rex/dotyk_walker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "rex/dino_controller.hpp"
#include "rex/walker_vlastnosti.hpp"

float dotyk_walker::citany_uhol(float z) {
    // A slope at -30 wraps to 330 and is returned as 330, so readers must expect a downward tilt
    // just under 360 and not as a negative angle.
    float u = engine::wrap360(z);
    // A slope past 45 degrees either way (a wall, or one turned upside down at
    // 180) is no slope to walk on.
    if (u > 45 && u < 315) return 0;
    return u;
}

void dotyk_walker::start() {
    engine::Object* rex = go().parent();
    if (rex) {
        rex_coll = rex->get_component<engine::Collider2D>();
        dc_ = rex->get_component<dino_controller>();
    }
    engine::Object* body = rex_coll ? rex_coll->object() : rex;
    if (body) {
        engine::Vec3 d = body->position() - go().position();
        delta_pos = {d.x, d.y};
    }
}

void dotyk_walker::fixed_update() {
    if (engine::Object* body = rex_coll ? rex_coll->object() : go().parent()) {
        engine::Vec3 p = body->position();
        // With the body at (5, 3) and the detector at (5, 1) the offset is (0, 2); when the body
        // is at (8, 4), the detector goes to (8, 2).
        go().set_position({p.x - delta_pos.x, p.y - delta_pos.y, 0});
    }
    // A slope destroyed while overlapped leaves an empty reference, which must go before back() is
    // dereferenced.
    walkers.erase(std::remove_if(walkers.begin(), walkers.end(), [](const auto& w) { return !w; }), walkers.end());
    if (walkers.empty()) {
        uhol_walker = 0;
        return;
    }
    engine::Object* w = walkers.back().get();
    uhol_walker = citany_uhol(w->euler().z);
    if (auto* v = w->get_component<walker_vlastnosti>()) koef_spomalenia_vystup = v->koef_spomalenia_vystup;
}

void dotyk_walker::on_trigger_enter(engine::Collider2D& other) {
    engine::Object& o = other.go();
    if (o.name().find("walker") == std::string::npos) return;
    ++pocet_dotykov;
    walker = &o;
    walkers.emplace_back(&o);
    vyhodnot_dotyk();
}

void dotyk_walker::on_trigger_exit(engine::Collider2D& other) {
    engine::Object& o = other.go();
    if (o.name().find("walker") == std::string::npos) return;
    --pocet_dotykov;
    // One exit removes one entry, so a slope with two colliders stays listed until both have left.
    for (auto it = walkers.begin(); it != walkers.end(); ++it)
        if (it->get() == &o) {
            walkers.erase(it);
            break;
        }
    walker = nullptr;
    // Running up over the top of a ramp must not launch the rex into the air.
    dino_controller* dc = dc_.get();
    // Other animations keep their upward speed, so a jump off the slope is not cut.
    if (dc && dc->rb && dc->rb->velocity().y > 0 &&
        (dc->anim_isplaying("dino_run") || dc->anim_isplaying("dino_walk"))) {
        engine::log::info("spomalujem y pri walkeri");
        engine::Vec2 v = dc->rb->velocity();
        dc->rb->set_velocity({v.x, 0});
    }
    vyhodnot_dotyk();
}

void dotyk_walker::vyhodnot_dotyk() { dotyk = pocet_dotykov > 0; }

ENGINE_COMPONENT(dotyk_walker, pocet_dotykov, dotyk, uhol_walker, walker, walkers, rex_coll, delta_pos,
                 koef_spomalenia_vystup)
ENGINE_METHODS(dotyk_walker, vyhodnot_dotyk)
