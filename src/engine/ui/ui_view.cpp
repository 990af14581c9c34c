#include "engine/ui/ui_view.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace {
ObjRef g_camera_object;

bool usable(Object* o) { return o && o->active_in_hierarchy() && !o->destroyed() && o->compare_tag("MainCamera"); }
}  // namespace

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
    v.screen = {float(std::max(e.config().screen_width, 1)), float(std::max(e.config().screen_height, 1))};
    Object* cam = g_camera_object.get();
    if (!usable(cam)) {
        cam = e.find_with_tag("MainCamera");
        g_camera_object.reset(cam);
    }
    if (!cam) return v;
    v.ok = true;
    v.position = cam->position();
    // The camera component's size, read by name so the UI does not depend on
    // how the renderer declares it.
    if (Component* c = cam->get_component("Camera"))
        if (const FieldInfo* f = c->class_info()->field("orthographic_size")) {
            Json j = f->get(*c);
            if (j.is_number()) v.half_height = j.get<float>();
        }
    return v;
}

}  // namespace engine
