/*
 * Copies the target's pose first and measures afterwards, so in rb_mode the speeds come from the
 * difference between two successive steps. The start fills the previous values, otherwise the
 * first step would measure a jump from zero.
 */
#include "level/nastav_transform.hpp"

#include <cmath>

#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

float nastav_transform::wrap180(float deg) {
    // The remainder keeps its sign and lies between -360 and 360, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    float d = std::fmod(deg, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

void nastav_transform::measure() {
    if (auto* rb = go().get_component<engine::Rigidbody2D>()) {
        current_pos = rb->position();
        current_rot = rb->rotation();
    } else {
        engine::Vec3 p = go().position();
        current_pos = {p.x, p.y};
        current_rot = go().euler().z;
    }
}

void nastav_transform::start() {
    if (!rb_mode) return;
    measure();
    previous_pos = current_pos;
    previous_rot = current_rot;
    auto* hinge = go().get_component<engine::HingeJoint2D>();
    if (hinge && hinge->connected_body) zvierac = wrap180(hinge->connected_body->rotation() - current_rot);
}

void nastav_transform::fixed_update() {
    if (target) {
        go().set_position(target->position());
        go().set_rotation(target->rotation());
    }
    if (!rb_mode) return;
    measure();
    const float dt = float(engine::Time::kFixedStep);
    vel = (current_pos - previous_pos) / dt;
    // Wrapped before dividing: a turn from 350 to 10 is -340 as a plain difference, but counts as
    // +20.
    ang_vel = wrap180(current_rot - previous_rot) / dt;
    // Moved on only after both speeds are taken; earlier, the differences would be zero.
    previous_pos = current_pos;
    previous_rot = current_rot;
}

ENGINE_COMPONENT(nastav_transform, rb_mode, target, zvierac, previous_pos, previous_rot, current_pos, current_rot,
                 vel, ang_vel)
