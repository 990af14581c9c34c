#include "engine/physics/physics_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::init(Engine&) {
    previous_ = detail::PhysicsWorld::current();
    world_ = std::make_unique<detail::PhysicsWorld>();
    detail::PhysicsWorld::set_current(world_.get());
}

void PhysicsSystem::shutdown(Engine&) {
    world_.reset();
    detail::PhysicsWorld::set_current(previous_);
}

void PhysicsSystem::physics_step(Engine&, double dt) {
    if (world_) world_->step(float(dt));
}

void PhysicsSystem::after_late_update(Engine&) {
    if (world_) world_->draw_debug();
}

void PhysicsSystem::object_destroyed(Engine&, Object& o) {
    if (world_) world_->forget_subtree(o);
}

void PhysicsSystem::scene_unloading(Engine&, Scene& s) {
    if (world_) world_->drop_scene(s);
}

ENGINE_SYSTEM(PhysicsSystem)

}  // namespace engine
