#pragma once
// Engine subsystems (input, UI, physics, tweens, animation, IK, audio, render)
// plug into the one frame order through these hooks. See docs/ARCHITECTURE.md.
//
// Frame order (Engine::frame):
//   1 input()              read devices or the replayed script
//   2 pointer()            UI pointer events (also at time scale 0)
//   3 pending start() calls
//   4 fixed steps, each:   game fixed_update() -> physics_step() (step, poses back
//                          to transforms, contacts)
//   5 update()             game per-frame work
//   6 after_update()       tweens and delayed calls
//   7 animate()            animators
//   8 late_update()        game, in class execution order
//   9 after_late_update()  IK
//  10 deferred destruction, delayed destroys, scene change
//  11 render()             always called: effects advance headless too; drawing
//                          needs a window (a screenshot draws at the end of a run)
#include <string>

namespace engine {

class Engine;
class Object;
class Scene;

class System {
public:
    virtual ~System() = default;
    virtual const char* name() const = 0;
    // Lower runs first within each hook.
    virtual int order() const { return 0; }

    virtual void init(Engine&) {}
    virtual void shutdown(Engine&) {}
    virtual void input(Engine&) {}
    virtual void pointer(Engine&) {}
    // Around the frame's fixed steps: before the first (only in a frame that
    // runs any) and after the last (in every frame).
    virtual void before_fixed_steps(Engine&) {}
    virtual void physics_step(Engine&, double /*dt*/) {}
    virtual void after_fixed_steps(Engine&) {}
    virtual void after_update(Engine&) {}
    virtual void animate(Engine&) {}
    virtual void after_late_update(Engine&) {}
    virtual void render(Engine&) {}
    // An object (and so its whole subtree) is about to be freed; components'
    // on_destroy() has run. Drop everything that refers to it.
    virtual void object_destroyed(Engine&, Object&) {}
    // The scene's objects are about to be discarded for a scene change (statics
    // and persistent objects stay). Clear timers, tweens, bodies of that scene.
    virtual void scene_unloading(Engine&, Scene&) {}
    virtual void scene_loaded(Engine&, Scene&) {}
    virtual void application_pause(Engine&, bool /*paused*/) {}
    // Memory is short (a phone asks): drop what can be built again when it is
    // next needed (pictures not on screen, sounds not playing).
    virtual void low_memory(Engine&) {}
    // The application is about to quit; runs after the components'
    // on_application_quit(), so what they wrote can still be saved.
    virtual void application_quit(Engine&) {}
    // Renders the current frame into a PNG; false when this system cannot.
    virtual bool screenshot(Engine&, const std::string& /*path*/) { return false; }
};

}  // namespace engine
