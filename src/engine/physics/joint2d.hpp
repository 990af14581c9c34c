#pragma once
// Joints between the Rigidbody2D on the joint's own object and a connected
// body (none: a fixed point of the world).
//
// Guarantees:
// - A joint is created when it is enabled and both bodies are in the world,
//   at the next physics step (after the transforms written since have moved
//   the bodies), and destroyed when it is disabled. A ragdoll's joints enabled
//   at the moment of death therefore take the pose of that moment as their
//   rest pose: hinge and fixed joints take their reference angle then.
// - `anchor` is in the own object's local space, `connected_anchor` in the
//   connected object's local space (world space when there is none). With
//   `auto_configure_connected_anchor` the connected anchor is set, when the
//   joint is created, to the point where the anchor is.
// - When the connected body is destroyed, `connected_body` reads none and the
//   joint holds on to the world point where the anchor was.
// - A flip of either object (rotation y = 180, negative x scale) mirrors the
//   anchors. Angles, limits and motor speeds are world-space (counter-
//   clockwise) and are not mirrored: the game mirrors a facing-left ragdoll's
//   limits itself.
// - Fields are read every step.
//
// Units: degrees, degrees/s, world units, newtons (force), N·m (torque), Hz.
#include <cstdint>
#include <memory>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_component.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
struct JointState;
}  // namespace detail

struct JointMotor2D {
    float speed = 0;       // degrees/s (hinge, wheel) or units/s (slider)
    float max_torque = 0;  // N·m (hinge, wheel) or N (slider)
};

struct JointLimits2D {
    float min = 0, max = 0;
};

class Joint2D : public PhysicsComponent {
public:
    Handle<Rigidbody2D> connected_body;
    bool enable_collision = false;
    Vec2 anchor{0, 0};
    Vec2 connected_anchor{0, 0};
    bool auto_configure_connected_anchor = true;

    ~Joint2D() override;

    // The Box2D joint exists now.
    bool is_connected() const;
    Rigidbody2D* own_body() const;

protected:
    Joint2D();  // only the kinds below are joints
    // Folds into h the kind's own fields that the Box2D joint is made from (a
    // change makes it anew) and those applied to it as it runs (set in place).
    virtual uint64_t make_digest(uint64_t h) const { return h; }
    virtual uint64_t live_digest(uint64_t h) const { return h; }

private:
    friend class detail::PhysicsWorld;
    void join(detail::PhysicsWorld& w) override;
    void leave(detail::PhysicsWorld& w) override;
    void disabling() override;
    std::unique_ptr<detail::JointState> st_;
};

class HingeJoint2D : public Joint2D {
public:
    bool use_motor = false;
    float motor_speed = 0;  // degrees/s of the connected body relative to this one
    float max_motor_torque = 10000;
    bool use_limits = false;
    float lower_angle = 0;  // relative to the pose at creation
    float upper_angle = 359;

    JointMotor2D motor() const { return {motor_speed, max_motor_torque}; }
    void set_motor(JointMotor2D m) {
        motor_speed = m.speed;
        max_motor_torque = m.max_torque;
    }
    JointLimits2D limits() const { return {lower_angle, upper_angle}; }
    void set_limits(JointLimits2D l) {
        lower_angle = l.min;
        upper_angle = l.max;
    }
    // Connected body angle − own body angle − reference angle (world degrees).
    float joint_angle() const;
    float joint_speed() const;
    // Connected body angle − own body angle when the joint was created.
    float reference_angle() const;

protected:
    uint64_t live_digest(uint64_t h) const override;
};

// Slides along a line through the anchor at `angle` in the own object's space.
// Translation, limits and motor speed are of the own body relative to the
// connected one (or the world), positive along `angle`.
class SliderJoint2D : public Joint2D {
public:
    float angle = 0;
    bool use_motor = false;
    float motor_speed = 0;  // units/s
    float max_motor_force = 10000;
    bool use_limits = false;
    float lower_translation = 0;
    float upper_translation = 0;

    JointMotor2D motor() const { return {motor_speed, max_motor_force}; }
    void set_motor(JointMotor2D m) {
        motor_speed = m.speed;
        max_motor_force = m.max_torque;
    }
    float joint_translation() const;
    float joint_speed() const;

protected:
    uint64_t make_digest(uint64_t h) const override;
    uint64_t live_digest(uint64_t h) const override;
};

// A spring between the anchors.
class SpringJoint2D : public Joint2D {
public:
    bool auto_configure_distance = true;  // the distance when created
    float distance = 1;
    float frequency = 1;  // Hz; 0 = rigid
    float damping_ratio = 0;

protected:
    uint64_t make_digest(uint64_t h) const override;
    uint64_t live_digest(uint64_t h) const override;
};

// Keeps the anchors at a distance (or at most at it).
class DistanceJoint2D : public Joint2D {
public:
    bool auto_configure_distance = true;
    float distance = 1;
    bool max_distance_only = false;

protected:
    uint64_t make_digest(uint64_t h) const override;
    uint64_t live_digest(uint64_t h) const override;
};

// A wheel on a spring: the connected body is the wheel, free to turn, sprung
// along the suspension axis (`suspension_angle` in the own object's space).
class WheelJoint2D : public Joint2D {
public:
    float suspension_angle = 90;
    float suspension_frequency = 2;
    float suspension_damping = 0.7f;
    bool use_motor = false;
    float motor_speed = 0;  // degrees/s of the wheel, counter-clockwise
    float max_motor_torque = 10000;

    JointMotor2D motor() const { return {motor_speed, max_motor_torque}; }
    void set_motor(JointMotor2D m) {
        motor_speed = m.speed;
        max_motor_torque = m.max_torque;
    }
    float joint_speed() const;        // degrees/s
    float joint_translation() const;  // along the suspension

protected:
    uint64_t make_digest(uint64_t h) const override;
    uint64_t live_digest(uint64_t h) const override;
};

// Pulls the anchor towards a world target (a dragging hand).
class TargetJoint2D : public Joint2D {
public:
    Vec2 target{0, 0};
    bool auto_configure_target = true;  // the anchor's position when created
    float max_force = 1000;
    float frequency = 5;
    float damping_ratio = 1;

protected:
    uint64_t live_digest(uint64_t h) const override;
};

// Welds the two bodies in their pose at creation.
class FixedJoint2D : public Joint2D {
public:
    float frequency = 0;  // 0 = rigid
    float damping_ratio = 0;

protected:
    uint64_t make_digest(uint64_t h) const override;
};

}  // namespace engine
