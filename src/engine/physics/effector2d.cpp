/*
 * Registers a constant force with the current physics world once on awake and takes it out again
 * on destroy, the flag keeping the two calls paired; without a world neither happens.
 */
#include "engine/physics/effector2d.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void ConstantForce2D::awake() {
    if (auto* w = detail::PhysicsWorld::current(); w && !registered_) {
        w->add(this);
        registered_ = true;
    }
}

void ConstantForce2D::on_destroy() {
    if (auto* w = detail::PhysicsWorld::current(); w && registered_) w->remove(this);
    registered_ = false;
}

ENGINE_COMPONENT(ConstantForce2D, force, relative_force, torque)
ENGINE_COMPONENT(PlatformEffector2D, use_one_way, surface_arc, rotational_offset)

}  // namespace engine
