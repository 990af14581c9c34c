#pragma once
// Debug shapes in world space, gathered during a frame and drawn by the
// renderer over the scene when debug drawing is on (a key and a flag switch
// it). Cleared at the start of every frame. Subsystems (physics colliders)
// add their shapes only while enabled() is true.
#include <vector>

#include "engine/core/color.hpp"

namespace engine::debug_draw {

struct Line {
    Vec2 a, b;
    Color color;
};

bool enabled();
void set_enabled(bool on);
void line(Vec2 a, Vec2 b, Color c);
void circle(Vec2 centre, float radius, Color c, int segments = 16);
void polygon(const std::vector<Vec2>& pts, Color c);  // closed outline
const std::vector<Line>& lines();
void clear();

}  // namespace engine::debug_draw
