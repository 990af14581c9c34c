#include "rex/dotyk_skript.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

void dotyk_skript::awake() { coll = go().get_component<engine::Collider2D>(); }

bool dotyk_skript::solid() const {
    const engine::Collider2D* c = coll.get();
    return c && !c->is_trigger;
}

bool dotyk_skript::pocita_sa(const engine::Collider2D& c) const {
    const std::string& t = c.go().tag();
    if (std::find(tagy.begin(), tagy.end(), t) != tagy.end()) return true;
    return !vrstvy.empty() && std::find(vrstvy.begin(), vrstvy.end(), c.go().layer_name()) != vrstvy.end();
}

void dotyk_skript::odober(const engine::Collider2D* c) {
    for (auto it = kolajdery.begin(); it != kolajdery.end(); ++it)
        if (it->get() == c) {
            kolajdery.erase(it);
            break;
        }
}

void dotyk_skript::on_trigger_enter(engine::Collider2D& other) {
    if (solid() || !pocita_sa(other)) return;
    for (auto& k : kolajdery)
        if (k.get() == &other) return;
    kolajdery.emplace_back(&other);
    vyhodnot_dotyk();
}

void dotyk_skript::on_trigger_exit(engine::Collider2D& other) {
    if (solid()) return;
    odober(&other);
    vyhodnot_dotyk();
}

void dotyk_skript::on_collision_enter(const engine::Collision2D& c) {
    if (!solid() || !c.other || !pocita_sa(*c.other)) return;
    // A pair that a one-way platform lets pass (touching it from below) is not ground.
    bool enabled = false;
    for (const auto& p : c.contacts()) enabled = enabled || p.enabled;
    if (c.contacts().empty()) enabled = c.enabled;
    if (!enabled) return;
    kolajdery.emplace_back(c.other);
    vyhodnot_dotyk();
}

void dotyk_skript::on_collision_exit(const engine::Collision2D& c) {
    if (!solid()) return;
    // Every end takes its collider off, whether the pair was still enabled or
    // not: a pair switched off while touching (a platform dropped through)
    // must not leave the ground flag set.
    odober(c.other);
    vyhodnot_dotyk();
}

void dotyk_skript::vyhodnot_dotyk() {
    kolajdery.erase(std::remove_if(kolajdery.begin(), kolajdery.end(), [](const auto& h) { return !h; }),
                    kolajdery.end());
    dotyk = !kolajdery.empty();
}

engine::Collider2D* dotyk_skript::posledny() const {
    for (auto it = kolajdery.rbegin(); it != kolajdery.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

ENGINE_COMPONENT(dotyk_skript, dotyk, tagy, vrstvy, kolajdery, coll)
ENGINE_METHODS(dotyk_skript, vyhodnot_dotyk)
