#pragma once
// A trail behind a moving object: the object's world positions of the last
// `time` seconds as a band that narrows from start_width (at the object) to
// end_width and fades from start_color to end_color. A new point is kept each
// time the object has moved min_vertex_distance. The trail starts afresh when
// its object is activated (a reused bullet), when it jumps farther than
// teleport_distance in one frame, or on clear().
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;  // seconds a point lives
    float start_width = 0.2f;
    float end_width = 0;
    Color start_color;
    Color end_color{1, 1, 1, 0};
    float min_vertex_distance = 0.1f;
    bool emitting = true;
    float teleport_distance = 5;
    SpriteRef sprite;     // optional texture stretched along the trail
    bool unscaled_time = false;

    void clear();
    int point_count() const { return int(points_.size()); }

    void awake() override;
    void on_enable() override;
    void advance(float dt, float unscaled_dt) override;
    void emit(DrawList& out) override;

private:
    struct Point {
        Vec2 p;
        float born;
    };
    std::vector<Point> points_;
    float clock_ = 0;
    Vec2 last_{0, 0};
    bool have_last_ = false;
};

}  // namespace engine
