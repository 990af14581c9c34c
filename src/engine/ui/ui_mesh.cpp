/*
 * Collects a graphic's triangles in one flat vertex list, cut into runs that share a texture
 * source, and clips triangle lists to a rectangle. Callers choose a source with use() and then add
 * triangles or quads, which go to the last run; quads are split into triangles on the way. Runs
 * stay in the order they were added, which is the drawing order. Clipping works on bare vertex
 * lists and knows nothing of runs.
 */
#include "engine/ui/ui_mesh.hpp"

namespace engine {

void UiMesh::use(Source s, const std::string& sprite, int page) {
    if (!runs.empty()) {
        Run& r = runs.back();
        if (r.source == s && r.sprite == sprite && r.page == page) return;
        // An empty last run is relabelled instead of leaving a gap. Its `first` still holds, since
        // no vertex has been added since it was made.
        if (r.count == 0) {
            r.source = s;
            r.sprite = sprite;
            r.page = page;
            return;
        }
    }
    Run r;
    r.source = s;
    r.sprite = sprite;
    r.page = page;
    r.first = uint32_t(verts.size());
    runs.push_back(std::move(r));
}

void UiMesh::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Without a prior use(), triangles fall into a white run.
    if (runs.empty()) use(Source::white);
    verts.push_back(a);
    verts.push_back(b);
    verts.push_back(c);
    runs.back().count += 3;
}

void UiMesh::quad(const Vec2 p[4], const Vec2 uv[4], const Color& c) {
    UiVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], uv[i], c};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round
    // the outline in order.
    triangle(v[0], v[1], v[2]);
    triangle(v[0], v[2], v[3]);
}

void UiMesh::quad(const UiRect& r, const UiRect& uv, const Color& c) {
    const Vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    const Vec2 t[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
    quad(p, t, c);
}

namespace {
UiVertex lerp(const UiVertex& a, const UiVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {a.pos + (b.pos - a.pos) * t,
            a.uv + (b.uv - a.uv) * t,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)}};
}

// One Sutherland-Hodgman pass against the half plane axis `ax` (0 x, 1 y)
// kept on the `keep_greater` side of `v`.
void clip_pass(std::vector<UiVertex>& poly, int ax, float v, bool keep_greater) {
    std::vector<UiVertex> out;
    // Points exactly on the line count as inside, so an edge lying on the clip border is kept.
    auto inside = [&](const UiVertex& p) { return keep_greater ? p.pos[ax] >= v : p.pos[ax] <= v; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const UiVertex& a = poly[i];
        const UiVertex& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        // The ends lie on different sides here, so the divisor can't be zero. From x 0 to x 10
        // with the line at 4, t is 0.4.
        if (ia != ib) out.push_back(lerp(a, b, (v - a.pos[ax]) / (b.pos[ax] - a.pos[ax])));
    }
    poly.swap(out);
}
}  // namespace

void clip_triangles(const std::vector<UiVertex>& in, const UiRect& clip, std::vector<UiVertex>& out) {
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        const UiVertex* t = &in[i];
        bool all_in = true;
        for (int k = 0; k < 3; ++k) all_in = all_in && clip.contains(t[k].pos);
        // Triangles wholly inside are copied as they are, which spares the four passes and an
        // allocation.
        if (all_in) {
            out.insert(out.end(), t, t + 3);
            continue;
        }
        std::vector<UiVertex> poly(t, t + 3);
        clip_pass(poly, 0, clip.min.x, true);
        if (!poly.empty()) clip_pass(poly, 0, clip.max.x, false);
        if (!poly.empty()) clip_pass(poly, 1, clip.min.y, true);
        if (!poly.empty()) clip_pass(poly, 1, clip.max.y, false);
        // The clipped shape is convex, so a fan from its first corner fills it: five corners give
        // three triangles. Fewer than three corners give none.
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            out.push_back(poly[0]);
            out.push_back(poly[k]);
            out.push_back(poly[k + 1]);
        }
    }
}

}  // namespace engine
