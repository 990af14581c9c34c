/*
 * Records physics callbacks, and disturbs the physics world from inside them. The logger counts
 * callbacks and copies collision details into plain fields, the chaos component answers the start
 * of a contact with the action its mode names, and the wobble carries its object round by setting
 * the position directly. The first two write to the shared lifecycle log.
 */
#include "physics_fixtures.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "fixture_components.hpp"

namespace fixture {

using namespace engine;

void test_contact_log::note(const char* what, const Collider2D& other) {
    lifecycle_log().push_back(label + ":" + what + ":" + other.object()->name());
}

// Copies plain values out of the collision, so a test can read them after the callback has
// returned.
void test_contact_log::keep(const Collision2D& c) {
    last_own = c.own->object()->name();
    last_enabled = c.enabled;
    last_points = c.contact_count();
    // With no contact points the normal and point keep the values of an earlier collision;
    // last_points tells whether they are current.
    if (!c.contacts().empty()) {
        last_normal = c.contacts().front().normal;
        last_point = c.contacts().front().point;
    }
    last_relative_velocity = c.relative_velocity();
}

void test_contact_log::on_trigger_enter(Collider2D& o) {
    ++enters;
    note("trigger_enter", o);
}
void test_contact_log::on_trigger_stay(Collider2D& o) {
    ++stays;
    if (log_stay) note("trigger_stay", o);
}
void test_contact_log::on_trigger_exit(Collider2D& o) {
    ++exits;
    note("trigger_exit", o);
}
void test_contact_log::on_collision_enter(const Collision2D& c) {
    ++enters;
    keep(c);
    // Kept apart because later stays overwrite last_relative_velocity.
    enter_relative_velocity = c.relative_velocity();
    note(c.enabled ? "collision_enter" : "collision_enter_disabled", *c.other);
}
void test_contact_log::on_collision_stay(const Collision2D& c) {
    ++stays;
    keep(c);
    if (log_stay) note("collision_stay", *c.other);
}
void test_contact_log::on_collision_exit(const Collision2D& c) {
    ++exits;
    // An exit updates the enabled flag alone; points, normal and speed stay as the last enter or
    // stay left them.
    last_enabled = c.enabled;
    note("collision_exit", *c.other);
}

void test_wobble::fixed_update() {
    ++steps;
    // The angle comes from the step count at 60 steps a second, so no rounding error builds up. At
    // one turn per second, 15 steps give a quarter turn: the object is straight above the centre
    // by the radius.
    float a = 6.2831853f * turns_per_second * float(steps) / 60.0f;
    go().set_local_position(Vec3(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0));
}

void test_contact_chaos::on_collision_enter(const Collision2D& c) { act(*c.own, *c.other); }
void test_contact_chaos::on_trigger_enter(Collider2D& other) {
    // A trigger callback brings only the other collider, so the own one is looked up, and without
    // one nothing happens.
    if (auto* own = go().get_component<Collider2D>()) act(*own, other);
}

void test_contact_chaos::act(Collider2D& own, Collider2D& other) {
    ++fired;
    // Written before the action, so the entry is there whatever happens to either object. A mode
    // that matches no branch only counts and logs.
    lifecycle_log().push_back(go().name() + ":" + mode + ":" + other.object()->name());
    Engine& e = Engine::get();
    if (mode == "destroy_other") {
        e.destroy(other.object());
    } else if (mode == "destroy_self") {
        e.destroy(object());
    } else if (mode == "hinge_to_other") {
        // Repeated contacts must not stack up joints.
        if (!go().get_component<HingeJoint2D>()) {
            auto* h = go().add_component<HingeJoint2D>();
            h->connected_body = other.attached_rigidbody();
        }
    } else if (mode == "disable_own") {
        own.set_enabled(false);
    } else if (mode == "deactivate_other") {
        other.object()->set_active(false);
    } else if (mode == "kick") {
        if (auto* rb = go().get_component<Rigidbody2D>()) {
            // Set before the impulse, which then adds to this velocity instead of being
            // overwritten by it.
            rb->set_velocity(Vec2(0, 6));
            rb->add_impulse(Vec2(1, 0));
        }
    } else if (mode == "copy_self") {
        // Later contacts of this component make no further copies.
        if (fired == 1) {
            Object* copy = e.instantiate(go());
            copy->set_position(go().position() + Vec3(0, 3, 0));
        }
    } else if (mode == "kinematic_other") {
        if (auto* rb = other.attached_rigidbody()) rb->set_kinematic(true);
    }
}

ENGINE_COMPONENT(test_contact_log, label, log_stay, enters, stays, exits)
ENGINE_COMPONENT(test_wobble, centre, radius, turns_per_second, steps)
ENGINE_COMPONENT(test_contact_chaos, mode, fired)

}  // namespace fixture
