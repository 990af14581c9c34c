#pragma once
// What a renderer hands to the batcher while the frame is drawn: triangles
// with a texture, in world units (screen-space renderers: pixels of the
// game's screen, y up, origin at the bottom left). The render system sets the
// renderer's material, mask test and hit-flash before calling its emit(), and
// breaks batches only where the texture, material or stencil state changes, so
// a frame of atlased sprites is a handful of draw calls.
//
// A DrawList exists only while a frame is drawn (never headless without a
// screenshot); textures it hands out are valid for that frame.
#include <cstdint>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct SpriteInfo;
class SpriteCache;

using TextureId = uint32_t;

// An axis-aligned rectangle in world units.
struct Rect {
    Vec2 min{0, 0}, max{0, 0};
    bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where a sprite sits in its atlas page. uv0 is the bottom-left corner of the
// sprite, uv1 the top-right one.
struct SpriteRegion {
    TextureId texture = 0;
    Vec2 uv0{0, 0}, uv1{1, 1};
    bool ok = false;
};

// A texture that a renderer makes itself (glyph pages of text, generated
// pictures), kept by the renderer between frames. upload() creates it on
// first use and again after the GL context changed, and re-sends the pixels
// whenever `version` changes.
struct TextureSlot {
    TextureId id = 0;
    uint64_t version = ~0ull;
    uint64_t device = 0;
    int w = 0, h = 0;
};

// The camera view being drawn.
struct View {
    Vec2 center{0, 0};
    float half_height = 5, half_width = 5;
    Rect rect;                  // world rectangle seen
    float pixels_per_unit = 1;  // output pixels per world unit
};

struct Vertex {
    float x, y, u, v;
    uint32_t color;  // premultiplied RGBA8
    uint32_t flash;  // RGB8 overlay amounts, towards white
};

class DrawList {
public:
    // ---- geometry of the renderer being drawn -------------------------------
    void set_texture(TextureId t);
    // A vertex with a straight-alpha colour; returns its index for triangle().
    uint32_t vertex(Vec2 p, Vec2 uv, const Color& c);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners bottom-left, bottom-right, top-right, top-left.
    void quad(const Vec2 p[4], const Vec2 uv[4], const Color& c);

    // ---- resources --------------------------------------------------------
    TextureId white() const { return white_; }
    TextureId soft_dot() const { return soft_dot_; }
    // The sprite in its atlas (rasterised and packed on first use).
    SpriteRegion sprite(const SpriteInfo& s);
    // The sprite as a texture of its own that repeats, for tiled fills and bands.
    TextureId tiling_texture(const SpriteInfo& s);
    // The same repeating only along u, for bands (v runs across them once).
    TextureId band_texture(const SpriteInfo& s);
    // Straight-alpha RGBA8 pixels, rows top to bottom.
    TextureId upload(TextureSlot& slot, int w, int h, const uint8_t* rgba, uint64_t version, bool repeat = false);
    const View& view() const { return view_; }

    // ---- used by the render system -------------------------------------------
    struct Batch {
        enum class Kind : uint8_t { draw, mask_write, stencil_clear };
        Kind kind = Kind::draw;
        TextureId texture = 0;
        const struct Material* material = nullptr;
        uint8_t mask_bit = 0;    // stencil bit of the mask scope tested or written
        int8_t mask_test = 0;    // 0 none, 1 visible inside, -1 visible outside
        bool screen_space = false;
        float cutoff = 0;        // mask writes: alpha below is not part of the mask
        uint32_t first = 0, count = 0;  // index range
    };
    void reset(const View& v, SpriteCache* cache, class Gpu* gpu, uint64_t device, TextureId white, TextureId soft_dot);
    void begin_renderer(const Material* m, int8_t mask_test, uint8_t mask_bit, bool screen_space, Color flash);
    void begin_mask(uint8_t bit, float cutoff);
    void clear_stencil_bits(uint8_t bits);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    Batch& current();
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    Batch state_;
    uint32_t flash_ = 0;
    View view_;
    SpriteCache* cache_ = nullptr;
    class Gpu* gpu_ = nullptr;
    uint64_t device_ = 0;
    TextureId white_ = 0, soft_dot_ = 0;
};

// A point of the object's local xy plane in world xy.
inline Vec2 to_world(const Mat4& m, Vec2 p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}
uint32_t pack_premultiplied(const Color& c);

}  // namespace engine
