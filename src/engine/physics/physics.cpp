/*
 * Gives game code access to the current PhysicsWorld without holding a pointer to it. Each query
 * or setting looks the world up again and falls back to an empty result, a default or no action
 * when there is none. The collision and hit structs work out bodies, velocities and contact points
 * from their colliders when asked.
 */
#include "engine/physics/physics.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// ---- contact structs ------------------------------------------------------------------

Rigidbody2D* Collision2D::other_body() const { return other ? other->attached_rigidbody() : nullptr; }
Rigidbody2D* Collision2D::own_body() const { return own ? own->attached_rigidbody() : nullptr; }
// Needs `other` to be set; other_body accepts null.
Object& Collision2D::other_object() const { return other->go(); }

// A begin event returns the velocity stored for it, as the bodies may have changed speed since.
// Otherwise current linear velocities are subtracted, own (3, 0) and other (1, 0) giving (2, 0); a
// collider without a body counts as still.
Vec2 Collision2D::relative_velocity() const {
    if (at_begin_) return begin_velocity_;
    auto velocity = [](const Collider2D* c) {
        auto* s = c ? detail::PhysicsWorld::state(c) : nullptr;
        return s && s->host && s->host->body ? detail::from_b2(s->host->body->GetLinearVelocity()) : Vec2(0, 0);
    };
    return velocity(own) - velocity(other);
}

const std::vector<ContactPoint2D>& Collision2D::contacts() const {
    // Filled on first use and then kept. The flag is set even without a source, so later calls
    // return the same list.
    if (!points_ready_) {
        if (source_) source_->fill_contacts(*this);
        points_ready_ = true;
    }
    return points_;
}

Object* RaycastHit2D::object() const { return collider ? collider->object() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attached_rigidbody() : nullptr; }

// ---- queries ----------------------------------------------------------------------------

namespace physics {

// Layers 0 and 3 give 1 | 8 = 9. Unknown names are logged and skipped, so a list of only unknown
// names gives 0.
unsigned layer_mask(std::initializer_list<std::string_view> names) {
    unsigned m = 0;
    for (auto n : names) {
        int i = project().layer_index(n);
        if (i < 0)
            log::error("layer mask: unknown physics layer '" + std::string(n) + "'");
        else
            m |= 1u << i;
    }
    return m;
}

RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, unsigned mask, bool include_triggers) {
    auto* w = detail::PhysicsWorld::current();
    return w ? w->raycast(origin, direction, distance, mask, include_triggers) : RaycastHit2D{};
}

Collider2D* overlap_point(Vec2 p, unsigned mask, bool include_triggers) {
    auto* w = detail::PhysicsWorld::current();
    if (!w) return nullptr;
    auto v = w->overlap_point(p, mask, include_triggers, true);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider2D*> overlap_point_all(Vec2 p, unsigned mask, bool include_triggers) {
    auto* w = detail::PhysicsWorld::current();
    return w ? w->overlap_point(p, mask, include_triggers, false) : std::vector<Collider2D*>{};
}

void ignore_collision(Collider2D& a, Collider2D& b, bool ignore) {
    if (auto* w = detail::PhysicsWorld::current()) w->ignore(a, b, ignore);
}

bool is_ignoring_collision(const Collider2D& a, const Collider2D& b) {
    auto* w = detail::PhysicsWorld::current();
    return w && w->ignoring(a, b);
}

bool layers_collide(int a, int b) {
    auto* w = detail::PhysicsWorld::current();
    return w ? w->layers_collide(a, b) : true;
}

void set_layers_collide(int a, int b, bool collide) {
    if (auto* w = detail::PhysicsWorld::current()) w->set_layers_collide(a, b, collide);
}

Vec2 gravity() {
    auto* w = detail::PhysicsWorld::current();
    return w ? w->gravity() : Vec2(0, -9.81f);
}

// Dropped when there is no world, so gravity() then still returns the default.
void set_gravity(Vec2 g) {
    if (auto* w = detail::PhysicsWorld::current()) w->set_gravity(g);
}

}  // namespace physics
}  // namespace engine
