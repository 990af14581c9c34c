/*
 * Forwards the component life cycle to the current physics world: waking joins it once, enabling
 * and disabling tell it of a change, and destruction leaves it; without a world, nothing happens.
 */
#include "engine/physics/physics_component.hpp"

#include "engine/physics/physics_world.hpp"

namespace engine {

void PhysicsComponent::awake() {
    auto* w = detail::PhysicsWorld::current();
    if (!w || registered_) return;
    join(*w);
}

void PhysicsComponent::on_enable() {
    if (auto* w = detail::PhysicsWorld::current(); w && registered_) w->changed();
}

void PhysicsComponent::on_disable() {
    if (auto* w = detail::PhysicsWorld::current(); w && registered_) {
        disabling();
        w->changed();
    }
}

void PhysicsComponent::on_destroy() {
    if (auto* w = detail::PhysicsWorld::current(); w && registered_) leave(*w);
}

}  // namespace engine
