/*
 * Turns a left press into a drag of this body. The press is caught in update, which sets up the
 * joint and raises canDrag; from then on fixed_update moves the joint's target until canDrag falls
 * again.
 */
#include "level/mouse_joint.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"

// Writes bod only when it returns true; without a main camera or a mouse, bod stays unset and must
// not be used.
bool mouse_joint::mys_vo_svete(engine::Vec2& bod) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !engine::input().mouse_present()) return false;
    engine::Vec2 m = engine::input().mouse_position();
    engine::Vec3 w = cam->screen_to_world_point({m.x, m.y, 0});
    bod = {w.x, w.y};
    return true;
}

void mouse_joint::update() {
    if (!engine::input().mouse_button_down(0)) return;
    engine::Vec2 bod;
    if (!mys_vo_svete(bod)) return;
    auto* rb = go().get_component<engine::Rigidbody2D>();
    if (!rb) return;
    // Pressed on one of this body's own colliders.
    bool na_tele = false;
    // Every collider under the point is checked, so another body overlapping this one does not
    // block the press.
    for (engine::Collider2D* c : engine::physics::overlap_point_all(bod))
        if (c->attached_rigidbody() == rb) na_tele = true;
    if (!na_tele) return;
    if (!tarJoint) tarJoint = go().add_component<engine::TargetJoint2D>();
    engine::TargetJoint2D* j = tarJoint.get();
    j->set_enabled(true);
    if (moveAnchor) {
        // The anchor is in the body's own space, the target in world space.
        engine::Vec3 l = go().inverse_transform_point({bod.x, bod.y, 0});
        j->anchor = {l.x, l.y};
    }
    j->target = bod;
    canDrag = true;
}

void mouse_joint::fixed_update() {
    if (!canDrag) return;
    engine::TargetJoint2D* j = tarJoint.get();
    if (!j) {
        canDrag = false;
        return;
    }
    engine::Vec2 bod;
    // Losing the mouse or the main camera ends the drag just like letting go.
    if (engine::input().mouse_button(0) && mys_vo_svete(bod)) {
        j->target = bod;
    } else {
        canDrag = false;
        j->set_enabled(false);
    }
}

ENGINE_COMPONENT(mouse_joint, tarJoint, moveAnchor, canDrag)
