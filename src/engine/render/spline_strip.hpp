#pragma once
// A band along a spline in the object's local plane: ropes, drawn lines and
// the edges of terrain. Between two points the curve is a cubic Bezier from
// point i, leaving along its right tangent, to point i+1, arriving along its
// left tangent (tangents are offsets from their point, local units).
// A point's tangent mode:
//   0 linear      no tangents: straight spans
//   1 continuous  the given tangents (a smooth joint when they are opposite)
//   2 broken      the given tangents, each on its own
//   3 auto        smooth Catmull-Rom tangents from the neighbours
// Points without a mode (tangent_modes shorter than points) are auto when
// `smooth` is set, else linear.
// The band is `width` wide (times widths[i] at point i when given, blended
// along each span) and lies centred on the curve for pivot 0.5 (0: the curve
// is its right-hand edge as walked, 1: its left-hand edge). A sprite repeats
// along it every tile_length local units (0: as long as the sprite is wide at
// this width); without one the band is the renderer's colour.
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class SplineStrip : public Renderer {
public:
    std::vector<Vec2> points;
    std::vector<int> tangent_modes;
    std::vector<Vec2> left_tangents;
    std::vector<Vec2> right_tangents;
    bool closed = false;
    bool smooth = true;
    float width = 0.2f;
    std::vector<float> widths;
    float pivot = 0.5f;
    SpriteRef sprite;
    float tile_length = 0;
    int segments = 8;  // samples per span

    // Spline editing, as ropes and drawn lines do it every frame.
    int point_count() const { return int(points.size()); }
    Vec2 point(int i) const;
    void set_point(int i, Vec2 p);
    void insert_point(int i, Vec2 p);
    void remove_point(int i);
    void clear_points();
    void set_tangent_mode(int i, int mode);
    void set_left_tangent(int i, Vec2 t);
    void set_right_tangent(int i, Vec2 t);
    Vec2 left_tangent(int i) const;
    Vec2 right_tangent(int i) const;

    // The curve sampled in local units (closed: the first point repeated last).
    std::vector<Vec2> sample() const;
    bool world_bounds(Rect& r) const override;
    void emit(DrawList& out) override;

private:
    std::vector<Vec2> sample(std::vector<float>& span_pos) const;  // span index + t per sample
    void fit_lists();
    Vec2 out_tangent(size_t i) const;  // right
    Vec2 in_tangent(size_t i) const;   // left
};

}  // namespace engine
