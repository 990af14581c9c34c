/*
 * Picks the camera to draw with and converts points between world, viewport and screen space. The
 * conversions rest on view_rect() and screen_size(), which are worked out on each call from the
 * object's position, the camera's size and the engine config, so a change to any of them shows at
 * once. World to screen goes by way of the viewport, and the way back mirrors it.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"

namespace engine {

namespace {
Handle<Camera> g_main;

bool usable(Camera* c) { return c && c->is_active_and_enabled() && !c->destroyed(); }
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    Camera* c = g_main.get();
    // The cached camera is checked again on each call. An untagged fallback fails the tag test, so
    // the search runs again and a tagged camera takes over as soon as one is usable.
    if (usable(c) && c->go().compare_tag("MainCamera")) return c;
    c = nullptr;
    for (Object* o : e->find_all_with_tag("MainCamera"))
        for (Camera* k : o->get_components<Camera>())
            if (!c && usable(k)) c = k;
    if (!c)
        for (Camera* k : e->find_components<Camera>())
            if (!c && usable(k)) c = k;
    g_main.reset(c);
    return c;
}

Vec2 Camera::screen_size() const {
    const auto& cfg = Engine::get().config();
    // At least one pixel each way, so aspect() can't divide by a zero height.
    return {float(std::max(cfg.screen_width, 1)), float(std::max(cfg.screen_height, 1))};
}

float Camera::aspect() const {
    Vec2 s = screen_size();
    return s.x / s.y;
}

// With orthographic_size 5 on a 1600 x 800 screen the aspect is 2 and the view is 20 x 10 units.
Vec2 Camera::view_size() const { return {2 * orthographic_size * aspect(), 2 * orthographic_size}; }

Vec2 Camera::center() const {
    Vec3 p = go().position();
    return {p.x, p.y};
}

Rect Camera::view_rect() const {
    Vec2 c = center(), h = view_size() * 0.5f;
    return {c - h, c + h};
}

Vec3 Camera::world_to_viewport_point(const Vec3& p) const {
    Rect r = view_rect();
    Vec2 size = r.max - r.min;
    return {(p.x - r.min.x) / size.x, (p.y - r.min.y) / size.y, p.z - go().position().z};
}

Vec3 Camera::viewport_to_world_point(const Vec3& v) const {
    Rect r = view_rect();
    return {r.min.x + v.x * (r.max.x - r.min.x), r.min.y + v.y * (r.max.y - r.min.y), go().position().z + v.z};
}

Vec3 Camera::screen_to_viewport_point(const Vec3& p) const {
    Vec2 s = screen_size();
    return {p.x / s.x, p.y / s.y, p.z};
}

Vec3 Camera::viewport_to_screen_point(const Vec3& v) const {
    Vec2 s = screen_size();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::world_to_screen_point(const Vec3& p) const { return viewport_to_screen_point(world_to_viewport_point(p)); }

Vec3 Camera::screen_to_world_point(const Vec3& p) const { return viewport_to_world_point(screen_to_viewport_point(p)); }

ENGINE_COMPONENT(Camera, orthographic_size, background)

}  // namespace engine
