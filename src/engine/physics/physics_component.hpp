#pragma once
// What rigid bodies, colliders and joints share: each joins the physics world
// when it wakes, tells the world when it is enabled or disabled (the world
// sorts the change out before its next step), and leaves the world when it
// is destroyed. The world marks the component registered while it holds it.
#include "engine/core/component.hpp"

namespace engine {

namespace detail {
class PhysicsWorld;
}

class PhysicsComponent : public Component {
public:
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

protected:
    // Makes the component's world state and adds it to `w` (which marks it registered).
    virtual void join(detail::PhysicsWorld& w) = 0;
    virtual void leave(detail::PhysicsWorld& w) = 0;
    // Before the world hears of a disable (colliders and joints start afresh).
    virtual void disabling() {}

    bool registered_ = false;

private:
    friend class detail::PhysicsWorld;
};

}  // namespace engine
