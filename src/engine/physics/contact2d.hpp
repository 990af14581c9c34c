#pragma once
// What a contact callback and a ray cast hand to game code.
//
// Pointers inside these structs are valid for the duration of the call that
// hands them out (a contact callback, or until the end of the frame for a ray
// cast result); keep Handle<Collider2D> / ObjRef to hold on to them longer.
// Units: world units, seconds; normals are unit vectors.
#include <vector>

#include "engine/core/color.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Object;

namespace detail {
class PhysicsWorld;
}

struct ContactPoint2D {
    Vec2 point{0, 0};      // world position
    Vec2 normal{0, 0};     // points from the other collider towards this side's collider
    float separation = 0;  // negative while the shapes overlap
    bool enabled = true;   // false when a one-way platform let this contact pass
};

// A collision as one side sees it. Handed to on_collision_enter / stay / exit
// of components on the collider's own object and on its rigid body's object.
struct Collision2D {
    Collider2D* other = nullptr;  // the collider that was touched
    Collider2D* own = nullptr;    // which collider of this object (or of this body) touches it
    bool enabled = true;          // false while a one-way platform lets the pair pass

    // Own body's velocity minus the other's; for an enter event as it was just
    // before the impact.
    Vec2 relative_velocity() const;

    Rigidbody2D* other_body() const;
    Rigidbody2D* own_body() const;
    Object& other_object() const;
    // The touching points, computed on first use. Empty for exit events and
    // once the callback has returned.
    const std::vector<ContactPoint2D>& contacts() const;
    int contact_count() const { return int(contacts().size()); }

private:
    friend class detail::PhysicsWorld;
    mutable std::vector<ContactPoint2D> points_;
    mutable bool points_ready_ = false;
    Vec2 begin_velocity_{0, 0};
    bool at_begin_ = false;
    const detail::PhysicsWorld* source_ = nullptr;
    unsigned long long serial_ = 0;
    unsigned slot_ = 0;
    bool has_points_ = false;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null when nothing was hit
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;  // from the origin; 0 when the origin lies inside the collider
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
    Object* object() const;
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
