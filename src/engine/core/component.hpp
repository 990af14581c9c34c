#pragma once
// Component: a behaviour attached to a scene object.
//
// Lifecycle guarantees (the engine calls these; game code overrides them):
//   awake()        "created": once, when the object is first active in the
//                  hierarchy (also for a disabled component). For a loaded scene,
//                  every awake() runs before any start(). Class execution order
//                  (registry) decides the order among components awoken together.
//   on_enable()    after awake() and each time the component becomes enabled
//                  while its object is active in the hierarchy.
//   start()        "first active": once, before the component's first fixed_update,
//                  update or late_update; skipped while the component is disabled.
//   fixed_update() every fixed step (1/60 s of scaled time).
//   update()       every frame.
//   late_update()  every frame after all update() calls and the animators.
//   on_disable()   when the component is disabled or its object deactivated.
//   on_destroy()   when the component or its object is destroyed.
// Contact callbacks are delivered by the physics layer after each step, also to
// disabled components (as the game's scripts expect); pointer callbacks by the UI.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.hpp"

namespace engine {

class Object;
class Collider2D;
struct Collision2D;
struct PointerEvent;
struct ClassInfo;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object* object() const { return object_; }
    // The object this component sits on ("gameObject"); never null while alive.
    Object& go() const { return *object_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;
    bool destroyed() const { return destroy_pending_; }

    const ClassInfo* class_info() const { return class_; }
    const std::string& type_name() const;
    Lifetime& lifetime() { return lifetime_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() { flags_ |= kNoFixed; }
    virtual void update() { flags_ |= kNoUpdate; }
    virtual void late_update() { flags_ |= kNoLate; }
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}

    // Contacts (physics layer). `own` is this object's collider that touches.
    virtual void on_trigger_enter(Collider2D& /*other*/) {}
    virtual void on_trigger_stay(Collider2D& /*other*/) {}
    virtual void on_trigger_exit(Collider2D& /*other*/) {}
    virtual void on_collision_enter(const Collision2D& /*c*/) {}
    virtual void on_collision_stay(const Collision2D& /*c*/) {}
    virtual void on_collision_exit(const Collision2D& /*c*/) {}

    // Pointer (UI layer).
    virtual void on_pointer_enter(const PointerEvent& /*e*/) {}
    virtual void on_pointer_exit(const PointerEvent& /*e*/) {}
    virtual void on_pointer_click(const PointerEvent& /*e*/) {}
    virtual void on_pointer_down(const PointerEvent& /*e*/) {}
    virtual void on_pointer_up(const PointerEvent& /*e*/) {}

    // Run-time state that no registered field holds (an animator's states, a
    // body's velocity), written into `out` (an object) for the state dump;
    // nothing by default. It must only read.
    virtual void dump_runtime_state(nlohmann::json& /*out*/) const {}

private:
    friend class Object;
    friend class Engine;
    friend class Scene;
    enum : unsigned { kNoFixed = 1, kNoUpdate = 2, kNoLate = 4 };

    Object* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not
    bool start_queued_ = false;
    bool destroy_pending_ = false;
    unsigned flags_ = 0;
    unsigned long long seq_ = 0;  // creation order, the tie-break of execution order
};

using ComponentRef = Handle<Component>;

}  // namespace engine
