#pragma once
// Helpers that act on the bodies and colliders of their own object.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"

namespace engine {

// Pushes the Rigidbody2D on its object every physics step while enabled.
class ConstantForce2D : public Component {
public:
    Vec2 force{0, 0};           // world space
    Vec2 relative_force{0, 0};  // along the body's own axes (turned by its rotation)
    float torque = 0;

    void awake() override;
    void on_destroy() override;

private:
    bool registered_ = false;
};

// One-way platform for the colliders on its object that are `used_by_effector`.
//
// Rule: when a pair of colliders starts touching, the contact is enabled only
// if its normal (from the platform to the other collider) lies within
// `surface_arc` around the platform's up direction (its object's y axis turned
// by `rotational_offset`) and the other collider is not already sunk into the
// platform deeper than 0.1 units. The decision holds until the pair stops
// touching, so something that starts touching from below passes all the way
// through, and what lands on top stays. Disabled contacts still report their
// callbacks with `enabled` false. Switching the effector (or `use_one_way`) off
// enables every contact at once; switching it on decides for the pairs that
// touch at that moment.
class PlatformEffector2D : public Component {
public:
    bool use_one_way = true;
    float surface_arc = 180;      // degrees
    float rotational_offset = 0;  // degrees
};

}  // namespace engine
