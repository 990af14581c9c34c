#pragma once
// A filled polygon in the object's local plane (terrain, water, hills). The
// outline `points` may be concave but must not cross itself; it is
// triangulated when it changes. The fill is the renderer's colour, times a
// vertical gradient (gradient_bottom at the lowest point to gradient_top at
// the highest) when `gradient` is set, times a sprite repeated every
// texture_scale local units (0: the sprite's own size) when one is given.
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class PolygonRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    SpriteRef sprite;
    float texture_scale = 0;
    bool gradient = false;
    Color gradient_top;
    Color gradient_bottom;

    // Triangles of the outline as index triples (empty for a degenerate one).
    const std::vector<uint32_t>& triangles() const;
    bool world_bounds(Rect& r) const override;
    void emit(DrawList& out) override;

private:
    mutable std::vector<Vec2> cached_points_;
    mutable std::vector<uint32_t> cached_tris_;
};

// Ear-clipping triangulation of a simple polygon (either winding).
std::vector<uint32_t> triangulate(const std::vector<Vec2>& outline);

}  // namespace engine
