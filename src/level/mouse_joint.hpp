#pragma once
// A debugging aid: drag a body with the mouse. Pressing the left button on
// one of the body's colliders gives it a target joint (added the first time,
// re-enabled later), anchored where it was clicked (`moveAnchor`); every
// physics step while the button is held the joint pulls towards the mouse,
// and letting go switches the joint off. The level controller's
// `aplikuj_mouse_jointy` puts one on every body; nothing in the game does.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class TargetJoint2D;
}

class mouse_joint : public engine::Component {
public:
    engine::Handle<engine::TargetJoint2D> tarJoint;  // the drag joint, once made
    bool moveAnchor = true;                          // anchor where the body was clicked
    bool canDrag = false;                            // dragging now

    void update() override;
    void fixed_update() override;

private:
    static bool mys_vo_svete(engine::Vec2& bod);
};
