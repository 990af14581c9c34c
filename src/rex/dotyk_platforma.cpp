/*
 * One component serves two roles, chosen by the object's name: the body listens to collisions and
 * the detector to triggers, and each ignores the other's events. Both keep their list through
 * pridaj and odober, which refresh dotyk after a change.
 */
#include "rex/dotyk_platforma.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

void dotyk_platforma::awake() {
    if (je_detektor()) {
        engine::Object* p = go().parent();
        // The detector stores its parent's collider, since that is the one whose collisions are
        // restored later.
        coll = p ? p->get_component<engine::Collider2D>() : nullptr;
    } else {
        coll = go().get_component<engine::Collider2D>();
    }
}

bool dotyk_platforma::je_detektor() const { return go().name() == "detektor_platforma"; }

bool dotyk_platforma::je_platforma(const engine::Collider2D& c) {
    return dynamic_cast<const engine::EdgeCollider2D*>(&c) && c.go().compare_tag("poda") &&
           c.go().get_component<engine::PlatformEffector2D>() != nullptr;
}

bool dotyk_platforma::obsahuje(const engine::Collider2D* c) const {
    if (!c) return false;
    for (auto& k : kolajdery)
        if (k.get() == c) return true;
    return false;
}

void dotyk_platforma::pridaj(engine::Collider2D& c) {
    // A platform is listed once, so a single removal is enough to forget it.
    if (obsahuje(&c)) return;
    kolajdery.emplace_back(&c);
    vyhodnot_dotyk();
}

void dotyk_platforma::odober(const engine::Collider2D* c) {
    for (auto it = kolajdery.begin(); it != kolajdery.end(); ++it)
        if (it->get() == c) {
            kolajdery.erase(it);
            break;
        }
    vyhodnot_dotyk();
}

void dotyk_platforma::on_collision_enter(const engine::Collision2D& c) {
    if (je_detektor() || !c.other || !je_platforma(*c.other)) return;
    // A one-way platform can touch the body while letting it through. One enabled contact point is
    // enough to count as standing; with no points, the pair's own flag decides.
    bool enabled = false;
    for (const auto& p : c.contacts()) enabled = enabled || p.enabled;
    if (c.contacts().empty()) enabled = c.enabled;
    if (enabled) pridaj(*c.other);
}

void dotyk_platforma::on_collision_exit(const engine::Collision2D& c) {
    if (je_detektor()) return;
    // No platform test is needed, as a collider that was not listed removes nothing.
    odober(c.other);
}

void dotyk_platforma::on_trigger_enter(engine::Collider2D& other) {
    if (!je_detektor() || !je_platforma(other)) return;
    pridaj(other);
}

void dotyk_platforma::on_trigger_exit(engine::Collider2D& other) {
    // Only listed platforms go further, so collisions with other things are not switched back on.
    if (!je_detektor() || !obsahuje(&other)) return;
    odober(&other);
    // The body has passed the platform: it may stand on it again.
    if (engine::Collider2D* body = coll.get()) engine::physics::ignore_collision(*body, other, false);
}

void dotyk_platforma::vyhodnot_dotyk() {
    // Handles that have gone empty are dropped first, so a vanished platform cannot keep dotyk
    // true.
    kolajdery.erase(std::remove_if(kolajdery.begin(), kolajdery.end(), [](const auto& h) { return !h; }),
                    kolajdery.end());
    dotyk = !kolajdery.empty();
}

engine::Collider2D* dotyk_platforma::posledna() const {
    // Searches from the newest entry and skips empty handles, which may linger until the next
    // cleanup.
    for (auto it = kolajdery.rbegin(); it != kolajdery.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

ENGINE_COMPONENT(dotyk_platforma, dotyk, kolajdery, coll)
ENGINE_METHODS(dotyk_platforma, vyhodnot_dotyk)
