#pragma once
// A band of triangles along a polyline (internal helper of the line kinds):
// per point a half width, a colour and a texture coordinate along the band;
// joints are mitred (the mitre is limited to twice the width).
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

struct BandPoint {
    Vec2 p;
    float half_width;
    Color color;
    float u;  // texture coordinate along the band
};

// `pivot` places the polyline across the band: 0.5 centred, 0 along its
// right-hand edge (as walked), 1 along its left-hand edge. v is 0 at the
// left-hand edge and 1 at the right-hand one: a tiling texture's top row is on
// the left of the walk, so a band walked left to right shows its picture
// upright. A closed band repeats its first point as its last (with the u it
// should have there); its end joints are then mitred too.
// With `to_world`, the band is built in the object's plane and its corners
// are then placed in the world (so the object's scale widens it too).
void emit_band(DrawList& out, const std::vector<BandPoint>& pts, bool closed, float pivot = 0.5f,
               const Mat4* to_world_m = nullptr);

}  // namespace engine
