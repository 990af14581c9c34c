/*
 * Edits a list of spline points, samples the curve through them and draws it as a textured band.
 * The editing methods keep the modes and tangents aligned with the points by index; the lists
 * themselves may also be shorter, and the reading side then falls back to defaults. Drawing goes
 * from points to handles (out_tangent, in_tangent), then to samples with their span positions,
 * then to band points with width and texture coordinate. All of this is in local units, and the
 * object's drawn matrix is applied when the band is emitted or its bounds are taken.
 */
#include "engine/render/spline_strip.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/band.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace {
bool valid(int i, size_t n) { return i >= 0 && size_t(i) < n; }
}  // namespace

Vec2 SplineStrip::point(int i) const { return valid(i, points.size()) ? points[size_t(i)] : Vec2(0, 0); }

void SplineStrip::set_point(int i, Vec2 p) {
    if (valid(i, points.size())) points[size_t(i)] = p;
}

// Grows the three side lists to the point count; it does not shrink them and leaves `widths`
// alone. The fill values equal what a missing entry already meant, so padding does not change the
// curve. Once padded, a point has a stored mode and no longer follows later changes of `smooth`.
void SplineStrip::fit_lists() {
    // Modes and tangents stay index-aligned with the points once anyone edits them.
    size_t n = points.size();
    int fill = smooth ? 3 : 0;
    if (tangent_modes.size() < n) tangent_modes.resize(n, fill);
    if (left_tangents.size() < n) left_tangents.resize(n, Vec2(0, 0));
    if (right_tangents.size() < n) right_tangents.resize(n, Vec2(0, 0));
}

void SplineStrip::insert_point(int i, Vec2 p) {
    i = std::clamp(i, 0, int(points.size()));
    // Must run before the insertions: i can be as large as the old point count, and the side lists
    // need at least i entries for begin() + i to be valid.
    fit_lists();
    points.insert(points.begin() + i, p);
    tangent_modes.insert(tangent_modes.begin() + i, smooth ? 3 : 0);
    left_tangents.insert(left_tangents.begin() + i, Vec2(0, 0));
    right_tangents.insert(right_tangents.begin() + i, Vec2(0, 0));
    // An empty list means factor 1 everywhere and stays empty. A list shorter than i gets the new
    // factor at its end.
    if (!widths.empty()) widths.insert(widths.begin() + std::min(i, int(widths.size())), 1.0f);
}

void SplineStrip::remove_point(int i) {
    if (!valid(i, points.size())) return;
    fit_lists();
    points.erase(points.begin() + i);
    tangent_modes.erase(tangent_modes.begin() + i);
    left_tangents.erase(left_tangents.begin() + i);
    right_tangents.erase(right_tangents.begin() + i);
    // Widths may be fewer than the points, so they need a range check of their own.
    if (valid(i, widths.size())) widths.erase(widths.begin() + i);
}

void SplineStrip::clear_points() {
    points.clear();
    tangent_modes.clear();
    left_tangents.clear();
    right_tangents.clear();
    widths.clear();
}

void SplineStrip::set_tangent_mode(int i, int mode) {
    if (!valid(i, points.size())) return;
    fit_lists();
    tangent_modes[size_t(i)] = mode;
}

void SplineStrip::set_left_tangent(int i, Vec2 t) {
    if (!valid(i, points.size())) return;
    fit_lists();
    left_tangents[size_t(i)] = t;
}

void SplineStrip::set_right_tangent(int i, Vec2 t) {
    if (!valid(i, points.size())) return;
    fit_lists();
    right_tangents[size_t(i)] = t;
}

Vec2 SplineStrip::left_tangent(int i) const { return valid(i, points.size()) ? in_tangent(size_t(i)) : Vec2(0, 0); }
Vec2 SplineStrip::right_tangent(int i) const { return valid(i, points.size()) ? out_tangent(size_t(i)) : Vec2(0, 0); }

// Mode 3 (and a missing mode with `smooth`) is the automatic smooth tangent.
Vec2 SplineStrip::out_tangent(size_t i) const {
    int mode = i < tangent_modes.size() ? tangent_modes[i] : (smooth ? 3 : 0);
    if (mode == 1 || mode == 2) return i < right_tangents.size() ? right_tangents[i] : Vec2(0, 0);
    if (mode != 3) return {0, 0};
    size_t n = points.size();
    if (n < 2) return {0, 0};
    Vec2 prev = i > 0 ? points[i - 1] : (closed ? points[n - 1] : points[i]);
    Vec2 next = i + 1 < n ? points[i + 1] : (closed ? points[0] : points[i]);
    // A Catmull-Rom tangent is (next - prev) / 2, and a Bezier handle is a third of the tangent,
    // hence 6. Neighbours at (0, 0) and (6, 0) give the handle (1, 0). At an open end the point
    // stands in for its missing neighbour, which shortens the handle.
    return (next - prev) / 6.0f;
}

Vec2 SplineStrip::in_tangent(size_t i) const {
    int mode = i < tangent_modes.size() ? tangent_modes[i] : (smooth ? 3 : 0);
    if (mode == 1 || mode == 2) return i < left_tangents.size() ? left_tangents[i] : Vec2(0, 0);
    if (mode != 3) return {0, 0};
    // The mode is 3 here, so out_tangent takes its automatic branch as well; the negated handle
    // makes the joint smooth.
    return -out_tangent(i);
}

std::vector<Vec2> SplineStrip::sample() const {
    std::vector<float> spans;
    return sample(spans);
}

std::vector<Vec2> SplineStrip::sample(std::vector<float>& where) const {
    std::vector<Vec2> out;
    where.clear();
    size_t n = points.size();
    if (n == 0) return out;
    // Closing takes at least three points: three closed points give 3 spans, three open ones 2. A
    // single point gives no span and just itself as the sample.
    size_t spans = closed && n > 2 ? n : n - 1;
    int seg = std::clamp(segments, 1, 64);
    out.push_back(points[0]);
    where.push_back(0);
    for (size_t s = 0; s < spans; ++s) {
        size_t a = s, b = (s + 1) % n;
        Vec2 p0 = points[a], p1 = p0 + out_tangent(a), p3 = points[b], p2 = p3 + in_tangent(b);
        // With both handles at zero length the cubic is a straight line, so its end point is
        // enough; a curved span adds `seg` samples.
        bool straight = p1 == p0 && p2 == p3;
        int k = straight ? 1 : seg;
        for (int j = 1; j <= k; ++j) {
            float t = float(j) / float(k), u = 1 - t;
            out.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
            where.push_back(float(s) + t);
        }
    }
    return out;
}

bool SplineStrip::world_bounds(Rect& r) const {
    if (points.empty()) return false;
    const Mat4 m = go().drawn_matrix();
    // The full width, not half of it, because a pivot of 0 or 1 puts the whole band on one side of
    // the curve.
    float pad = width * (widths.empty() ? 1.0f : *std::max_element(widths.begin(), widths.end()));
    bool first = true;
    for (size_t i = 0; i < points.size(); ++i) {
        // The curve stays inside the hull of points and tangent handles.
        for (Vec2 p : {points[i], points[i] + out_tangent(i), points[i] + in_tangent(i)}) {
            Vec2 w = to_world(m, p);
            // The first point seeds both corners, so whatever the caller left in r does not count.
            if (first) r.min = r.max = w, first = false;
            r.min = glm::min(r.min, w);
            r.max = glm::max(r.max, w);
        }
    }
    Vec3 s = go().lossy_scale();
    // Grows both directions by the larger axis scale; abs() covers mirrored objects. A pad of 0.2
    // at scale (-3, 1) becomes 0.6.
    float grow = pad * std::max(std::abs(s.x), std::abs(s.y));
    r.min -= Vec2(grow, grow);
    r.max += Vec2(grow, grow);
    return true;
}

void SplineStrip::emit(DrawList& out) {
    if (points.size() < 2) return;
    std::vector<float> where;
    std::vector<Vec2> pts = sample(where);
    TextureId tex = out.white();
    float tile = tile_length;
    if (!sprite.empty())
        if (const SpriteInfo* s = sprite_info(sprite); s->ok) {
            tex = out.band_texture(*s);
            // Keeps the sprite's proportions: a 2 x 1 sprite on a band 0.2 wide repeats every 0.4
            // units. The lower bound keeps the tile length above zero for a band of no width.
            if (tile <= 0) tile = std::max(width, 1e-3f) * s->size.x / s->size.y;
        }
    out.set_texture(tex);
    size_t n = points.size();
    std::vector<BandPoint> band;
    band.reserve(pts.size());
    float along = 0;
    auto width_at = [&](size_t i) { return i < widths.size() ? widths[i] : 1.0f; };
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i) along += glm::length(pts[i] - pts[i - 1]);
        float w = 1;
        if (!widths.empty()) {
            size_t s = size_t(where[i]);
            float f = where[i] - float(s);
            if (s >= n) s = n - 1, f = 0;
            // Span position 2.25 means a quarter of the way from point 2 to point 3: factors 1 and
            // 2 there give 1.25.
            w = width_at(s) + (width_at((s + 1) % n) - width_at(s)) * f;
        }
        // The texture coordinate counts repeats by distance walked, so uneven point spacing does
        // not stretch the sprite: 1 unit along with a tile of 0.4 gives 2.5.
        band.push_back({pts[i], width * w * 0.5f, color, tile > 0 ? along / tile : 0});
    }
    const Mat4 drawn = go().drawn_matrix();
    emit_band(out, band, closed && n > 2, pivot, &drawn);
}

ENGINE_COMPONENT(SplineStrip, points, tangent_modes, left_tangents, right_tangents, closed, smooth, width, widths, pivot,
                 sprite, tile_length, segments)
ENGINE_COMPONENT_BASE(SplineStrip, Renderer)

}  // namespace engine
