#pragma once
// Triangles a UI graphic draws (internal to the UI and its drawing): built in
// the graphic's local plane in canvas units, then moved into the canvas'
// world and clipped by the UI system.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

struct UiVertex {
    Vec2 pos;
    Vec2 uv;     // sprites: 0..1 across the sprite; glyphs: 0..1 across the atlas page
    Color color;  // straight alpha
};

class UiMesh {
public:
    enum class Source : uint8_t { white, sprite, glyphs };
    // A run of triangles with one texture source.
    struct Run {
        Source source = Source::white;
        std::string sprite;  // Source::sprite: the sprite's name
        int page = 0;        // Source::glyphs: the glyph atlas page
        uint32_t first = 0, count = 0;  // vertices (three per triangle)
    };

    void clear() {
        verts.clear();
        runs.clear();
    }
    void use(Source s, const std::string& sprite = {}, int page = 0);
    void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // Corners bottom-left, bottom-right, top-right, top-left.
    void quad(const Vec2 p[4], const Vec2 uv[4], const Color& c);
    void quad(const UiRect& r, const UiRect& uv, const Color& c);

    std::vector<UiVertex> verts;
    std::vector<Run> runs;
};

// Keeps the parts of a triangle list inside `clip` (an axis-aligned rectangle
// of the same plane), interpolating uvs and colours at the cut.
void clip_triangles(const std::vector<UiVertex>& in, const UiRect& clip, std::vector<UiVertex>& out);

}  // namespace engine
