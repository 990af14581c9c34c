#pragma once
// A polyline of a given width through `positions` (world positions, or the
// object's local ones without use_world_space), its width and colour running
// from the start values at the first point to the end values at the last.
// With a sprite the picture is stretched once along the line ("stretch") or
// repeated every width-proportional length ("tile").
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool use_world_space = true;
    float start_width = 0.1f;
    float end_width = 0.1f;
    Color start_color;
    Color end_color;
    bool loop = false;
    SpriteRef sprite;
    std::string texture_mode = "stretch";  // or "tile"

    int position_count() const { return int(positions.size()); }
    void set_position_count(int n) { positions.resize(size_t(std::max(n, 0))); }
    void set_position(int i, const Vec3& p);
    Vec3 get_position(int i) const;

    void emit(DrawList& out) override;
};

}  // namespace engine
