#pragma once
// The physics subsystem in the frame order. Each fixed step (after the game's
// fixed_update): build what was enabled since the last step, move bodies
// whose transforms game code wrote, step the Box2D world, write the bodies'
// poses back to their transforms (parents first), then deliver the contacts
// of the step (enter / stay / exit) to the components. A scene change drops
// the old scene's bodies without callbacks and starts a fresh Box2D world.
//
// On a display faster than the 60 steps a second, moving bodies are drawn
// between steps: at render time every moving body is drawn at its pose
// blended from the step before by how far the clock has run into the next
// step (Object::drawn_matrix; one step behind, smooth).
//
// The guarantee: interpolation changes only the picture. No transform is
// ever written with a blended pose, so fixed_update, update, late_update,
// the camera's follow logic, triggers, queries and the state dump read the
// true poses, and a run plays (and hashes) the same with it on or off, in a
// window or headless. The project's "physics": {"interpolation": false}
// switches it off; headless it is off unless asked for
// (EngineConfig::interpolate).
#include <memory>

#include "engine/core/system.hpp"

namespace engine {

namespace detail {
class PhysicsWorld;
}

class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    const char* name() const override { return "physics"; }

    void init(Engine&) override;
    void shutdown(Engine&) override;
    void physics_step(Engine&, double dt) override;
    void render(Engine&) override;  // draw corrections of the moving bodies
    void after_late_update(Engine&) override;  // debug lines of every collider, when debug drawing is on
    void object_destroyed(Engine&, Object&) override;
    void scene_unloading(Engine&, Scene&) override;

    detail::PhysicsWorld& world() { return *world_; }

private:
    std::unique_ptr<detail::PhysicsWorld> world_;
    detail::PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine
