/*
 * Owns the physics world and passes the engine's hooks on to it: fixed steps, blended drawing,
 * debug lines, object destruction and scene unloading. Worlds nest like a stack: init() saves the
 * world that was current and shutdown() puts it back.
 */
#include "engine/physics/physics_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::init(Engine& e) {
    previous_ = detail::PhysicsWorld::current();
    world_ = std::make_unique<detail::PhysicsWorld>();
    detail::PhysicsWorld::set_current(world_.get());
    bool allowed = true;
    const auto& raw = project().raw;
    if (raw.is_object() && raw.contains("physics") && raw["physics"].is_object() &&
        raw["physics"].contains("interpolation")) {
        const auto& v = raw["physics"]["interpolation"];
        if (v.is_boolean())
            allowed = v.get<bool>();
        else
            log::error(assets_dir() + "/project.json: /physics/interpolation: expected true or false");
    }
    // 1 forces blending on. A negative value leaves it to the project setting, with headless runs
    // going without. Other values, such as 0, turn it off.
    const int want = e.config().interpolate;
    world_->set_interpolation(want == 1 || (want < 0 && allowed && !e.config().headless));
}

void PhysicsSystem::render(Engine& e) {
    // Before the renderer (order 1000) draws, after all of the frame's play.
    if (world_) world_->draw_blend(float(e.time().fixed_fraction()));
}

void PhysicsSystem::shutdown(Engine&) {
    // The world goes first, while it is still the current one; its destructor detaches the
    // components it holds.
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
