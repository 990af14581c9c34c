/*
 * Gathers line segments in one process-wide list that circle() and polygon() feed through line(),
 * which appends whether or not the flag is on.
 */
#include "engine/core/debug_draw.hpp"

#include <cmath>

namespace engine::debug_draw {

namespace {
bool on = false;
std::vector<Line> all;
}  // namespace

bool enabled() { return on; }
void set_enabled(bool v) { on = v; }
void line(Vec2 a, Vec2 b, Color c) { all.push_back({a, b, c}); }

void circle(Vec2 o, float r, Color c, int n) {
    for (int i = 0; i < n; ++i) {
        float a0 = 6.2831853f * float(i) / float(n), a1 = 6.2831853f * float(i + 1) / float(n);
        line(o + r * Vec2(std::cos(a0), std::sin(a0)), o + r * Vec2(std::cos(a1), std::sin(a1)), c);
    }
}

void polygon(const std::vector<Vec2>& p, Color c) {
    // The modulo closes the outline: three points give 0-1, 1-2 and 2-0.
    for (size_t i = 0; i < p.size(); ++i) line(p[i], p[(i + 1) % p.size()], c);
}

const std::vector<Line>& lines() { return all; }
void clear() { all.clear(); }

}  // namespace engine::debug_draw
