#pragma once
// Rigidbody2D: a body of the 2D physics world carrying its object's pose.
//
// Guarantees:
// - The body exists while its object is active in the hierarchy; it is built
//   (with its object's world pose) at the next physics step or query after it
//   wakes. Values set before that (velocity, forces) are kept and applied then.
// - Each physics step writes the pose back to the object's transform, parents
//   first, so a child body keeps its world pose when its parent body moves.
// - Writing the object's transform (or a parent's) from game code moves the
//   body at the next step and keeps its velocity; a change of facing (y = 180
//   or a negative x scale) rebuilds its shapes and mirrors joint anchors.
// - Fields are read every step: writing them directly takes effect at the
//   next step; the operations below take effect at once.
// - A disabled Rigidbody2D acts as `simulated = false`: it and its colliders
//   leave the world (contacts end) but keep their state.
//
// Units: world units, seconds, degrees. Angular quantities (rotation, angular
// velocity, torque) turn the way the object's own z Euler angle turns: for an
// object mirrored by a rotation of y = 180 that is clockwise in world space.
// Box2D caps motion per step at 2 units and 90 degrees: at 60 steps a second,
// 120 units/s and 5400 degrees/s (see src/engine/physics/README.md).
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace detail {
struct BodyNode;
class PhysicsWorld;
}  // namespace detail

enum class BodyType { dynamic = 0, kinematic = 1, static_body = 2 };

class Rigidbody2D : public Component {
public:
    BodyType body_type = BodyType::dynamic;
    bool simulated = true;  // false: out of the world, contacts end
    float mass = 1;
    float gravity_scale = 1;
    float linear_drag = 0;
    float angular_drag = 0.05f;
    bool freeze_rotation = false;
    bool freeze_x = false;  // holds the world x where the body was frozen
    bool freeze_y = false;
    bool can_sleep = true;
    bool continuous = false;  // swept against other moving bodies too (fast, small bodies)

    Rigidbody2D();
    ~Rigidbody2D() override;

    bool is_kinematic() const { return body_type == BodyType::kinematic; }
    void set_kinematic(bool k);
    void set_body_type(BodyType t);
    // In the world and simulating now.
    bool is_simulating() const;

    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    float angular_velocity() const;  // degrees/s
    void set_angular_velocity(float deg_per_s);
    Vec2 point_velocity(Vec2 world_point) const;

    Vec2 position() const;      // world
    void set_position(Vec2 p);  // teleports the body and its object
    // The object's z Euler angle as seen by physics: what it was at the last
    // transform write plus the turning since, not wrapped (a wheel that made
    // two turns reads 720).
    float rotation() const;
    void set_rotation(float deg);
    // The body's angle in world space, counter-clockwise, not wrapped.
    float world_angle() const;
    // Moves there during the next step (kinematic bodies push what they meet).
    void move_position(Vec2 p);
    void move_rotation(float deg);

    // Forces act during the next physics step only; impulses change the
    // velocity at once.
    void add_force(Vec2 f);
    void add_force_at_position(Vec2 f, Vec2 world_point);
    // Along the body's own axes, turned by rotation() (not mirrored).
    void add_relative_force(Vec2 f);
    void add_torque(float t);
    void add_impulse(Vec2 j);
    void add_impulse_at_position(Vec2 j, Vec2 world_point);
    void add_angular_impulse(float j);

    bool is_awake() const;
    bool is_sleeping() const { return !is_awake(); }
    void wake_up();
    void sleep();

    Vec2 world_center_of_mass() const;
    float inertia() const;

    // Lifecycle.
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class detail::PhysicsWorld;
    struct Pending {
        Vec2 velocity{0, 0};
        float angular = 0;
        Vec2 force{0, 0};
        float torque = 0;
        bool has_velocity = false, has_angular = false;
    };
    void refresh() const;

    std::unique_ptr<detail::BodyNode> node_;
    Pending pending_;
    Vec2 move_target_{0, 0};
    float move_angle_ = 0;
    bool moving_ = false, turning_ = false;
    bool registered_ = false;
};

// Scene files name body types: "dynamic", "kinematic", "static" (or 0, 1, 2).
template <>
struct FieldTraits<BodyType> {
    static constexpr bool is_ref = false;
    static std::string type_name() { return "body_type"; }
    static Json to_json(const BodyType& v);
    static void from_json(BodyType& v, const Json& j, RefResolver*);
    static void copy(BodyType& d, const BodyType& s, const CopyMap&) { d = s; }
};

}  // namespace engine
