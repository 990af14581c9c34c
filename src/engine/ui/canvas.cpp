/*
 * Converts between canvas units, screen pixels and world units, and poses the canvas object to
 * match. scale_factor() blends the screen-to-reference ratios, and the sizes, the world scale and
 * place() build on it. In camera mode the main camera's view is asked for on each call; without
 * one, the conversions and place() both fall back to the overlay's pixel mapping, so they stay in
 * agreement.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_view.hpp"

namespace engine {

namespace {
Vec2 screen_px() {
    const auto& c = Engine::get().config();
    return {float(std::max(c.screen_width, 1)), float(std::max(c.screen_height, 1))};
}
}  // namespace

float Canvas::scale_factor() const {
    Vec2 s = screen_px();
    Vec2 ref(std::max(reference_resolution.x, 1.0f), std::max(reference_resolution.y, 1.0f));
    float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: a 3840x1080 screen with a 1920x1080 reference
    // and match 0.5 has lw = 1, lh = 0 and a factor of 2^0.5, about 1.41.
    float lw = std::log2(s.x / ref.x), lh = std::log2(s.y / ref.y);
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::size() const { return screen_px() / scale_factor(); }

UiRect Canvas::rect() const {
    Vec2 h = size() * 0.5f;
    return {-h, h};
}

float Canvas::world_scale() const {
    if (camera_space()) {
        UiCameraView v = ui_camera_view(Engine::get());
        if (v.ok) return 2 * v.half_height / size().y;
    }
    return scale_factor();
}

Vec3 Canvas::screen_to_world(Vec2 s) const {
    if (camera_space()) {
        UiCameraView v = ui_camera_view(Engine::get());
        // The depth is the object's own z, so the result fits this frame's camera only once
        // place() has run.
        if (v.ok) return v.screen_to_world(s, go().position().z);
    }
    return {s.x, s.y, 0};
}

Vec2 Canvas::world_to_screen(const Vec3& w) const {
    if (camera_space()) {
        UiCameraView v = ui_camera_view(Engine::get());
        if (v.ok) return v.world_to_screen(w);
    }
    return {w.x, w.y};
}

void Canvas::place() {
    Vec2 scr = screen_px();
    Vec3 pos{scr.x * 0.5f, scr.y * 0.5f, 0};
    float k = scale_factor();
    // Another mode string behaves as overlay, because camera_space() tests for "camera" alone.
    // `told` is shared by all canvases, so one message covers the run.
    if (render_mode != "camera" && render_mode != "overlay") {
        static bool told = false;
        if (!told) log::error("canvas '" + go().path() + "': render_mode '" + render_mode + "' is neither overlay nor camera");
        told = true;
    }
    if (camera_space()) {
        UiCameraView v = ui_camera_view(Engine::get());
        if (v.ok) {
            // The view's full height spread over the canvas height: half_height 5 and 1080 units
            // give about 0.0093 world units per canvas unit.
            k = 2 * v.half_height / size().y;
            pos = {v.position.x, v.position.y, v.position.z + plane_distance};
        } else {
            static bool told = false;
            if (!told) log::warning("canvas '" + go().path() + "' draws with the camera, but there is no main camera");
            told = true;
        }
    }
    Object& o = go();
    if (o.parent()) {
        static bool told = false;
        if (!told) log::error("canvas '" + o.path() + "' is not a scene root: it is placed in world space anyway");
        told = true;
        if (o.position() != pos) o.set_position(pos);
        if (o.rotation() != Quat(1, 0, 0, 0)) o.set_rotation(Quat(1, 0, 0, 0));
        Vec3 ps = o.parent()->lossy_scale();
        // Dividing by the parent's world scale leaves k as the result: k = 1 under a parent scaled
        // by 2 needs a local scale of 0.5.
        Vec3 want(k / ps.x, k / ps.y, k / ps.z);
        if (o.local_scale() != want) o.set_local_scale(want);
        return;
    }
    if (o.local_position() != pos) o.set_local_position(pos);
    if (o.local_euler() != Vec3(0, 0, 0)) o.set_local_euler({0, 0, 0});
    if (o.local_scale() != Vec3(k, k, k)) o.set_local_scale({k, k, k});
}

void Canvas::on_enable() {
    if (UiSystem* s = ui_system()) s->add_canvas(this);
}

void Canvas::on_disable() {
    if (UiSystem* s = ui_system()) s->remove_canvas(this);
}

Canvas* canvas_of(const Object& o) {
    Canvas* top = nullptr;
    // The walk continues to the scene root and overwrites earlier finds, so of nested canvases the
    // outermost is returned.
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->get_component<Canvas>()) top = c;
    return top;
}

ENGINE_COMPONENT(Canvas, render_mode, reference_resolution, match_width_or_height, plane_distance)
ENGINE_COMPONENT_BASE(Canvas, Renderer)

}  // namespace engine
