/*
 * Turns a list of points into one band of changing width and colour. The line is walked twice:
 * first to measure its whole length, then to give each point the width, colour and texture
 * coordinate that belong to its share of that length. emit_band() then builds the geometry from
 * those band points.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/band.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

void LineRenderer::set_position(int i, const Vec3& p) {
    if (i >= 0 && size_t(i) < positions.size()) positions[size_t(i)] = p;
}

Vec3 LineRenderer::get_position(int i) const {
    return i >= 0 && size_t(i) < positions.size() ? positions[size_t(i)] : Vec3(0, 0, 0);
}

void LineRenderer::emit(DrawList& out) {
    if (positions.size() < 2) return;
    const Mat4 m = go().drawn_matrix();
    std::vector<Vec2> pts;
    pts.reserve(positions.size() + 1);
    for (const auto& p : positions) pts.push_back(use_world_space ? Vec2(p.x, p.y) : to_world(m, Vec2(p.x, p.y)));
    // The first point is repeated at the end, so the closing segment counts towards the length and
    // gets its own share of the gradient.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
    TextureId tex = out.white();
    float tile = 0;
    if (!sprite.empty())
        if (const SpriteInfo* s = sprite_info(sprite); s->ok) {
            tex = out.band_texture(*s);
            if (texture_mode == "tile") tile = std::max(start_width, 1e-3f) * s->size.x / s->size.y;
        }
    out.set_texture(tex);
    std::vector<BandPoint> band;
    float along = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i) along += glm::length(pts[i] - pts[i - 1]);
        // When all points coincide the total is 0, and the start values are used throughout
        // instead of dividing by it.
        float f = total > 0 ? along / total : 0;
        auto mix = [&](float a, float b) { return a + (b - a) * f; };
        Color c{mix(start_color.r, end_color.r) * color.r, mix(start_color.g, end_color.g) * color.g,
                mix(start_color.b, end_color.b) * color.b, mix(start_color.a, end_color.a) * color.a};
        band.push_back({pts[i], mix(start_width, end_width) * 0.5f, c, tile > 0 ? along / tile : f});
    }
    emit_band(out, band, loop);
}

ENGINE_COMPONENT(LineRenderer, positions, use_world_space, start_width, end_width, start_color, end_color, loop, sprite,
                 texture_mode)
ENGINE_COMPONENT_BASE(LineRenderer, Renderer)

}  // namespace engine
