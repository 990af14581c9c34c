/*
 * Splits an outline into convex, counter-clockwise polygons small enough for Box2D, and supplies
 * the outline checks that go with it. convex_pieces() first cleans the outline and fixes its
 * winding. A convex result is used whole or cut into a fan, and any other is cut into triangles
 * that are then merged again. The triangle steps work on indices into the cleaned points, and they
 * need counter-clockwise input because a positive turn is what marks a convex corner. Every piece
 * must pass usable_polygon() before it is returned.
 */
#include "engine/physics/convex_pieces.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Positive when b lies counter-clockwise of a, and every winding and turn test here rests on that
// sign.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Turn at b going a -> b -> c, relative to the edge lengths (sine of the angle).
float turn(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 e1 = b - a, e2 = c - b;
    float l = len(e1) * len(e2);
    // A square left turn gives 1 and a square right turn -1. An edge of zero length counts as
    // straight.
    return l > 0 ? cross(e1, e2) / l : 0;
}

// The triangle must be counter-clockwise, since all three cross products are expected to be
// positive inside.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // On an edge counts as inside: such a vertex would make the ear overlap.
    const float eps = -1e-7f;
    return cross(b - a, p - a) >= eps && cross(c - b, p - b) >= eps && cross(a - c, p - c) >= eps;
}

// The small tolerance lets nearly straight corners pass as convex despite rounding.
bool convex_ccw(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (turn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) < -1e-5f) return false;
    return true;
}

// Cuts off one convex corner at a time as a triangle until three points remain, so n points give
// at most n - 2 triangles.
std::vector<std::vector<int>> ear_clip(const std::vector<Vec2>& p) {
    std::vector<std::vector<int>> tris;
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = int(i);
    while (idx.size() > 3) {
        size_t m = idx.size();
        int ear = -1;
        for (size_t i = 0; i < m && ear < 0; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (turn(p[a], p[b], p[c]) <= 1e-6f) continue;
            bool clear = true;
            for (size_t k = 0; k < m && clear; ++k) {
                int q = idx[k];
                if (q == a || q == b || q == c) continue;
                // An outline may touch itself at a corner. Such a twin point would count as inside
                // and block an otherwise good ear.
                if (p[q] == p[a] || p[q] == p[b] || p[q] == p[c]) continue;
                if (inside_triangle(p[q], p[a], p[b], p[c])) clear = false;
            }
            if (clear) ear = int(i);
        }
        if (ear < 0) {
            // No clean ear: the outline crosses itself. Cut the sharpest convex
            // corner anyway (or drop a reflex point) so the loop always ends.
            float best = -2;
            for (size_t i = 0; i < m; ++i) {
                float t = turn(p[idx[(i + m - 1) % m]], p[idx[i]], p[idx[(i + 1) % m]]);
                if (t > best) {
                    best = t;
                    ear = int(i);
                }
            }
            // No corner turns left, so the point goes without leaving a triangle. Every pass of
            // the outer loop thus shortens idx by one.
            if (best <= 1e-6f) {
                idx.erase(idx.begin() + ear);
                continue;
            }
        }
        size_t i = size_t(ear);
        tris.push_back({idx[(i + m - 1) % m], idx[i], idx[(i + 1) % m]});
        idx.erase(idx.begin() + ear);
    }
    if (idx.size() == 3 && turn(p[idx[0]], p[idx[1]], p[idx[2]]) > 1e-6f) tris.push_back(idx);
    return tris;
}

// Joins pieces that share an edge while the result stays convex and small.
void merge_pieces(const std::vector<Vec2>& p, std::vector<std::vector<int>>& pieces, int max_vertices) {
    // A merge rewrites one piece and erases another, so all loops stop and the search starts over
    // with fresh indices and references.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                auto& A = pieces[i];
                auto& B = pieces[j];
                // The two pieces share two points: two triangles make 3 + 3 - 2 = 4, while 8 + 3 -
                // 2 = 9 would exceed a limit of 8.
                if (int(A.size() + B.size()) - 2 > max_vertices) continue;
                for (size_t ai = 0; ai < A.size() && !merged; ++ai) {
                    int u = A[ai], v = A[(ai + 1) % A.size()];
                    for (size_t bi = 0; bi < B.size(); ++bi) {
                        // Counter-clockwise neighbours run along their shared edge in opposite
                        // directions. For A = 0 1 2 and B = 0 2 3 the match is u = 2, v = 0, and
                        // the joined piece is 0 1 2 3.
                        if (B[bi] != v || B[(bi + 1) % B.size()] != u) continue;
                        // A runs ... u v ..., B runs ... v u ...: walk A from v round
                        // to u, then B from after u round to before v.
                        std::vector<int> out;
                        for (size_t k = 0; k < A.size(); ++k) out.push_back(A[(ai + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k) out.push_back(B[(bi + k) % B.size()]);
                        std::vector<Vec2> pts;
                        for (int q : out) pts.push_back(p[q]);
                        if (convex_ccw(pts)) {
                            A = std::move(out);
                            pieces.erase(pieces.begin() + long(j));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

// Shoelace sum: positive for counter-clockwise, negative for clockwise. A unit square gives 2 or
// -2.
float twice_area(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) a += cross(pts[i], pts[(i + 1) % pts.size()]);
    return a;
}

std::vector<Vec2> clean_outline(const std::vector<Vec2>& in, float weld, bool closed) {
    std::vector<Vec2> pts;
    for (Vec2 q : in) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        // The distance is taken from the last point kept, so small steps add up. With a weld of
        // 0.006, x values 0, 0.004 and 0.008 keep 0 and 0.008.
        if (!pts.empty() && len(q - pts.back()) < weld) continue;
        pts.push_back(q);
    }
    if (closed)
        while (pts.size() > 1 && len(pts.back() - pts.front()) < weld) pts.pop_back();
    // Straight-through points only add fixtures (and Box2D drops them anyway).
    bool again = true;
    // Removing a point changes the turn at its neighbours, so the scan restarts after each one. It
    // stops at three points for a closed outline and two for an open one.
    while (again && pts.size() > (closed ? 3u : 2u)) {
        again = false;
        size_t n = pts.size();
        // The end points of an open line have only one neighbour and are never candidates.
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            // A line that doubles back also has a turn of zero. The dot product is negative there,
            // so the reversal point stays.
            if (std::fabs(turn(a, b, c)) < 1e-5f && (b - a).x * (c - b).x + (b - a).y * (c - b).y > 0) {
                pts.erase(pts.begin() + long(i));
                again = true;
                break;
            }
        }
    }
    return pts;
}

bool usable_polygon(const Vec2* pts, int n) {
    if (n < 3 || n > 8) return false;
    // Box2D welds points closer than half its linear slop (0.0025).
    int distinct = 0;
    for (int i = 0; i < n; ++i) {
        bool dup = false;
        for (int k = 0; k < i && !dup; ++k) dup = len(pts[i] - pts[k]) < 0.004f;
        if (!dup) ++distinct;
    }
    if (distinct < 3) return false;
    float a = 0;
    for (int i = 0; i < n; ++i) a += cross(pts[i], pts[(i + 1) % n]);
    // Besides slivers, this refuses clockwise polygons, whose sum is negative.
    return a > 2e-6f;
}

std::vector<std::vector<Vec2>> convex_pieces(const std::vector<Vec2>& in, int max_vertices) {
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> p = clean_outline(in, 0.005f, true);
    if (p.size() < 3) return out;
    if (twice_area(p) < 0) std::reverse(p.begin(), p.end());

    auto emit = [&](std::vector<Vec2> piece) {
        if (usable_polygon(piece.data(), int(piece.size()))) out.push_back(std::move(piece));
    };
    if (convex_ccw(p)) {
        if (int(p.size()) <= max_vertices) {
            emit(p);
            return out;
        }
        // A fan of convex pieces from the first point.
        for (size_t start = 1; start + 1 < p.size(); start += size_t(max_vertices - 2)) {
            // Pieces share the first point and one border point. With 12 points and a limit of 8,
            // the first takes 0 to 7 and the second takes 0 and 7 to 11, hence the step of 6.
            std::vector<Vec2> piece{p[0]};
            for (size_t k = start; k < p.size() && piece.size() < size_t(max_vertices); ++k) piece.push_back(p[k]);
            emit(std::move(piece));
        }
        return out;
    }
    auto tris = ear_clip(p);
    merge_pieces(p, tris, max_vertices);
    for (auto& t : tris) {
        std::vector<Vec2> piece;
        for (int q : t) piece.push_back(p[size_t(q)]);
        emit(std::move(piece));
    }
    return out;
}

}  // namespace engine::detail
