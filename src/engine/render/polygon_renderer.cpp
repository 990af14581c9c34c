/*
 * Fills an outline by cutting it into triangles. triangulate() does the cutting in local space and
 * PolygonRenderer caches its index triples, so moving, turning or recolouring the object costs no
 * new triangulation. emit() then places the points in the world, gives each its gradient colour
 * and texture coordinate, and reuses the cached triples to connect them.
 */
#include "engine/render/polygon_renderer.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {
// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Needs a counter-clockwise triangle. Points on an edge count as inside.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}
}  // namespace

// Cuts off one ear at a time, a convex corner whose triangle holds no other corner, until three
// corners remain. The triples index into pts and run counter-clockwise for either winding of the
// input, since a clockwise outline is read backwards.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& pts) {
    std::vector<uint32_t> tris;
    size_t n = pts.size();
    if (n < 3) return tris;
    // The sum is twice the signed area of the outline; its sign tells the winding.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 &a = pts[i], &b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint32_t(area >= 0 ? i : n - 1 - i);  // counter-clockwise
    size_t guard = 0;
    // Each pass removes one corner or leaves the loop, so n * n passes are more than enough and
    // the guard is just a backstop.
    while (v.size() > 3 && guard++ < n * n) {
        bool cut = false;
        for (size_t i = 0; i < v.size(); ++i) {
            uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            if (cross(pts[a], pts[b], pts[c]) <= 1e-9f) continue;  // reflex or flat
            bool ear = true;
            for (uint32_t k : v) {
                if (k == a || k == b || k == c) continue;
                // A corner inside the triangle means that the cut from a to c could run outside
                // the outline.
                if (inside(pts[k], pts[a], pts[b], pts[c])) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            tris.insert(tris.end(), {a, b, c});
            v.erase(v.begin() + long(i));
            cut = true;
            break;
        }
        if (!cut) {
            // Only flat corners are left (collinear runs): drop one and go on.
            bool dropped = false;
            for (size_t i = 0; i < v.size(); ++i) {
                uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
                if (std::abs(cross(pts[a], pts[b], pts[c])) <= 1e-9f) {
                    v.erase(v.begin() + long(i));
                    dropped = true;
                    break;
                }
            }
            if (!dropped) break;  // self-crossing outline: keep what was cut
        }
    }
    // The last triangle passes the same area test, so a flat remainder adds nothing.
    if (v.size() == 3 && cross(pts[v[0]], pts[v[1]], pts[v[2]]) > 1e-9f) tris.insert(tris.end(), {v[0], v[1], v[2]});
    return tris;
}

// The points are compared by value, so writing to `points` directly is noticed without a dirty
// flag. A later call after such a change overwrites the list behind the returned reference.
const std::vector<uint32_t>& PolygonRenderer::triangles() const {
    if (cached_points_ != points) {
        cached_points_ = points;
        cached_tris_ = triangulate(points);
    }
    return cached_tris_;
}

// Takes the box of the transformed points, so it also fits a turned object. False, for an empty
// outline, means there are no bounds to cull by.
bool PolygonRenderer::world_bounds(Rect& r) const {
    if (points.empty()) return false;
    const Mat4 m = go().drawn_matrix();
    r.min = r.max = to_world(m, points[0]);
    for (const auto& p : points) {
        Vec2 w = to_world(m, p);
        r.min = glm::min(r.min, w);
        r.max = glm::max(r.max, w);
    }
    return true;
}

void PolygonRenderer::emit(DrawList& out) {
    const auto& tris = triangles();
    if (tris.empty()) return;
    TextureId tex = out.white();
    Vec2 tile{1, 1};
    bool textured = false;
    if (!sprite.empty())
        if (const SpriteInfo* s = sprite_info(sprite); s->ok) {
            tex = out.tiling_texture(*s);
            // texture_scale is the width of one repeat and the height follows the picture's
            // proportions: 2 with a 4 by 1 sprite gives tiles of 2 by 0.5.
            tile = texture_scale > 0 ? Vec2(texture_scale, texture_scale * s->size.y / s->size.x) : s->size;
            textured = tex != 0;
        }
    out.set_texture(tex);
    // Having triangles implies at least three points, so points[0] exists.
    float lo = points[0].y, hi = points[0].y;
    for (const auto& p : points) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    const Mat4 m = go().drawn_matrix();
    std::vector<uint32_t> idx(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& p = points[i];
        Color c = color;
        if (gradient) {
            float f = hi > lo ? (p.y - lo) / (hi - lo) : 1.0f;
            auto mix = [&](float a, float b) { return a + (b - a) * f; };
            c = {c.r * mix(gradient_bottom.r, gradient_top.r), c.g * mix(gradient_bottom.g, gradient_top.g),
                 c.b * mix(gradient_bottom.b, gradient_top.b), c.a * mix(gradient_bottom.a, gradient_top.a)};
        }
        // Texture rows run top to bottom, so v grows downwards.
        Vec2 uv = textured ? Vec2(p.x / tile.x, -p.y / tile.y) : Vec2(0.5f, 0.5f);
        // Each outline point becomes one shared vertex; idx maps its place in the outline to its
        // index in the draw list.
        idx[i] = out.vertex(to_world(m, p), uv, c);
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) out.triangle(idx[tris[t]], idx[tris[t + 1]], idx[tris[t + 2]]);
}

ENGINE_COMPONENT(PolygonRenderer, points, sprite, texture_scale, gradient, gradient_top, gradient_bottom)
ENGINE_COMPONENT_BASE(PolygonRenderer, Renderer)

}  // namespace engine
