/*
 * Takes a snapshot of the main camera's view and converts points between screen pixels and world
 * units with it. A live camera component comes first; without one, a tagged object stands in,
 * remembered between calls so the tag search runs again only once it stops being usable. Callers
 * check `ok`, since the position means nothing without it.
 */
#include "engine/ui/ui_view.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"

namespace engine {

namespace {
ObjRef g_camera_object;

bool usable(Object* o) { return o && o->active_in_hierarchy() && !o->destroyed() && o->compare_tag("MainCamera"); }
}  // namespace

// With a 200 by 100 screen, half height 5 and the camera at the origin, pixel (0, 0) gives (-10,
// -5) and (200, 100) gives (10, 5).
Vec3 UiCameraView::screen_to_world(Vec2 s, float z) const {
    float hh = half_height, hw = half_height * aspect();
    return {position.x - hw + s.x / screen.x * 2 * hw, position.y - hh + s.y / screen.y * 2 * hh, z};
}

Vec2 UiCameraView::world_to_screen(const Vec3& w) const {
    float hh = half_height, hw = half_height * aspect();
    return {(w.x - (position.x - hw)) / (2 * hw) * screen.x, (w.y - (position.y - hh)) / (2 * hh) * screen.y};
}

UiCameraView ui_camera_view(Engine& e) {
    UiCameraView v;
    // At least one pixel each way, so aspect() has no zero to divide by.
    v.screen = {float(std::max(e.config().screen_width, 1)), float(std::max(e.config().screen_height, 1))};
    if (Camera* c = Camera::main()) {
        v.ok = true;
        v.position = c->go().position();
        v.half_height = c->orthographic_size;
        return v;
    }
    // An object tagged "MainCamera" without a Camera (headless fixtures) looks
    // like a camera of the default size.
    Object* cam = g_camera_object.get();
    if (!usable(cam)) {
        cam = e.find_with_tag("MainCamera");
        g_camera_object.reset(cam);
    }
    if (!cam) return v;
    v.ok = true;
    v.position = cam->position();
    v.half_height = Camera().orthographic_size;
    return v;
}

}  // namespace engine
