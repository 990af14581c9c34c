#pragma once
// Internal: splitting outlines into the convex pieces Box2D can use.
#include <vector>

#include "engine/core/color.hpp"

namespace engine::detail {

// Twice the signed area (positive for counter-clockwise).
float twice_area(const std::vector<Vec2>& pts);

// Drops points closer than `weld` to the previous one (and a last point equal
// to the first) and points on a straight line between their neighbours.
std::vector<Vec2> clean_outline(const std::vector<Vec2>& pts, float weld, bool closed);

// A simple polygon (either winding) as convex counter-clockwise pieces of at
// most `max_vertices` points each. A self-intersecting outline gives the best
// pieces ear clipping finds; degenerate slivers are dropped.
std::vector<std::vector<Vec2>> convex_pieces(const std::vector<Vec2>& pts, int max_vertices);

// Three or more points Box2D accepts as a polygon (distinct after its own
// welding, with some area).
bool usable_polygon(const Vec2* pts, int n);

}  // namespace engine::detail
