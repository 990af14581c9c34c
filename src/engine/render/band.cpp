/*
 * Turns a polyline into a strip of triangles by dropping repeated points, finding a mitre
 * direction at each remaining point from its neighbours, and linking the two vertices placed there
 * to the previous pair.
 */
#include "engine/render/band.hpp"

#include <cmath>

namespace engine {

namespace {
Vec2 normalized(Vec2 v) {
    float l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 1e-9f ? v / l : Vec2(0, 0);
}
Vec2 left_normal(Vec2 d) { return {-d.y, d.x}; }
}  // namespace

void emit_band(DrawList& out, const std::vector<BandPoint>& in, bool closed, float pivot, const Mat4* m) {
    // Repeated points have no direction: keep the first of each run.
    std::vector<BandPoint> pts;
    pts.reserve(in.size());
    for (const auto& p : in)
        if (pts.empty() || glm::length(p.p - pts.back().p) > 1e-6f) pts.push_back(p);
    if (closed && !in.empty() && pts.size() > 1 && glm::length(pts.back().p - in.back().p) > 1e-6f) closed = false;
    const size_t n = pts.size();
    if (n < 2) return;
    // Needs four points, since a closed triangle repeats its first. In A B C D A, index 0 looks
    // back to D and index 4 ahead to B, skipping the duplicate.
    bool wrap = closed && n > 3 && glm::length(pts.front().p - pts.back().p) < 1e-4f;
    uint32_t prev_l = 0, prev_r = 0;
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i + 1 == n;
        Vec2 before = !first ? pts[i - 1].p : (wrap ? pts[n - 2].p : pts[i].p);
        Vec2 after = !last ? pts[i + 1].p : (wrap ? pts[1].p : pts[i].p);
        Vec2 d_in = normalized(pts[i].p - before), d_out = normalized(after - pts[i].p);
        // An open end has one segment only, so it is cut square to it.
        if (first && !wrap) d_in = d_out;
        if (last && !wrap) d_out = d_in;
        Vec2 n_in = left_normal(d_in), n_out = left_normal(d_out);
        Vec2 miter = n_in + n_out;
        float ml = glm::length(miter);
        float scale = 1;
        if (ml < 1e-3f) {
            miter = n_out;  // a full turn back: no sensible mitre
        } else {
            miter /= ml;
            // c is the cosine of half the turn, and 1/c keeps the band's width through the joint:
            // a right angle gives 0.707 and 1.41. From 120 degrees on, the scale stays 2.
            float c = miter.x * n_out.x + miter.y * n_out.y;
            scale = c > 0.5f ? 1.0f / c : 2.0f;
        }
        float w = pts[i].half_width * 2;
        // With half_width 1, pivot 0.25 and scale 1, left lies 1.5 away and right 0.5.
        Vec2 left = pts[i].p + miter * (w * (1 - pivot) * scale);
        Vec2 right = pts[i].p - miter * (w * pivot * scale);
        if (m) left = to_world(*m, left), right = to_world(*m, right);
        uint32_t l = out.vertex(left, {pts[i].u, 0}, pts[i].color);
        uint32_t r = out.vertex(right, {pts[i].u, 1}, pts[i].color);
        if (i > 0) {
            out.triangle(prev_l, prev_r, r);
            out.triangle(prev_l, r, l);
        }
        prev_l = l;
        prev_r = r;
    }
}

}  // namespace engine
