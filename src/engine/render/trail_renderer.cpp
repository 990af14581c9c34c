/*
 * Records where the object has been and draws those points as one band. advance() ages the points
 * against a clock of its own and adds new ones; emit() only reads them, adding the object's
 * present position to a copy. Points are kept oldest first, which both the expiry and the texture
 * direction rely on.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/band.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

void TrailRenderer::awake() { track_as_effect(); }

void TrailRenderer::on_enable() { clear(); }

void TrailRenderer::clear() {
    points_.clear();
    have_last_ = false;
}

void TrailRenderer::advance(float dt, float unscaled_dt) {
    float step = unscaled_time ? unscaled_dt : dt;
    Vec3 w = go().drawn_position();  // where the picture shows it
    Vec2 p{w.x, w.y};
    // Runs before last_ is replaced, since it measures this step's jump. The emptied list then
    // takes the landing point at once if emitting.
    if (have_last_ && glm::length(p - last_) > teleport_distance) points_.clear();
    last_ = p;
    have_last_ = true;
    clock_ += std::max(step, 0.0f);
    if (emitting && (points_.empty() || glm::length(p - points_.back().p) >= min_vertex_distance))
        points_.push_back({p, clock_});
    // Birth times never decrease along the list, so the expired points are all at its front.
    size_t dead = 0;
    while (dead < points_.size() && clock_ - points_[dead].born > time) ++dead;
    points_.erase(points_.begin(), points_.begin() + long(dead));
}

void TrailRenderer::emit(DrawList& out) {
    std::vector<Point> pts = points_;
    // Joins the band to the object between kept points; the tiny threshold avoids a segment of no
    // length.
    if (emitting && have_last_ && (pts.empty() || glm::length(last_ - pts.back().p) > 1e-5f)) pts.push_back({last_, clock_});
    if (pts.size() < 2) return;
    TextureId tex = out.white();
    if (!sprite.empty())
        if (const SpriteInfo* s = sprite_info(sprite); s->ok) tex = out.band_texture(*s);
    out.set_texture(tex);
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i].p - pts[i - 1].p);
    std::vector<BandPoint> band;
    band.reserve(pts.size());
    float along = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i) along += glm::length(pts[i].p - pts[i - 1].p);
        // Age as a fraction of `time`: at 0.25 of 0.5 seconds f is 0.5, so a width going from 0.2
        // to 0 is 0.1 there.
        float f = time > 0 ? std::clamp((clock_ - pts[i].born) / time, 0.0f, 1.0f) : 0.0f;
        auto mix = [&](float a, float b) { return a + (b - a) * f; };
        Color c{mix(start_color.r, end_color.r) * color.r, mix(start_color.g, end_color.g) * color.g,
                mix(start_color.b, end_color.b) * color.b, mix(start_color.a, end_color.a) * color.a};
        // The texture runs from 1 at the oldest point to 0 at the newest: distances 0, 1 and 4
        // give 1, 0.75 and 0.
        band.push_back({pts[i].p, mix(start_width, end_width) * 0.5f, c, total > 0 ? 1 - along / total : 0});
    }
    emit_band(out, band, false);
}

ENGINE_COMPONENT(TrailRenderer, time, start_width, end_width, start_color, end_color, min_vertex_distance, emitting,
                 teleport_distance, sprite, unscaled_time)
ENGINE_COMPONENT_BASE(TrailRenderer, Renderer)
ENGINE_METHODS(TrailRenderer, clear)

}  // namespace engine
