/*
 * Moves a figure, circles a target and records a pose for the animation scenes. The walk runs in
 * update; the orbit and the reading wait for late_update.
 */
#include "anim_fixtures.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"

namespace fixture {

using namespace engine;

void test_walker_drive::update() {
    float t = float(time().time_since_level_load());
    float v = t < idle_time ? 0.0f : speed;
    float dx = v * float(time().delta());
    walked += dx;
    Vec3 p = go().local_position();
    p.x += dx;
    go().set_local_position(p);
    if (auto* a = go().get_component<Animator>()) a->set_float("Speed", v);
}

void test_orbit_target::late_update() {
    Object* f = follow.get();
    // When `follow` gives no object, the circle centres on `offset` from the world origin.
    Vec3 base = f ? f->position() : Vec3(0);
    float a = float(time().time_since_level_load()) * 6.2831853f / (period > 0 ? period : 1.0f);
    go().set_position(Vec3(base.x + offset.x + radius.x * std::cos(a), base.y + offset.y + radius.y * std::sin(a), 0));
}

void test_pose_probe::late_update() {
    // With no target, seen_x keeps its last value while seen_at and reads still advance.
    if (Object* t = target.get()) seen_x = t->local_position().x;
    seen_at = float(time().time_since_level_load());
    ++reads;
}

ENGINE_COMPONENT(test_walker_drive, speed, idle_time, walked)
ENGINE_COMPONENT(test_orbit_target, follow, offset, radius, period)
ENGINE_COMPONENT(test_pose_probe, target, seen_x, seen_at, reads)

}  // namespace fixture
