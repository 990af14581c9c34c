#pragma once
// Sprites on the GPU (internal to src/engine/render): rasterised at the
// current pixel density on first use and packed into 2048 x 2048 atlas pages
// (shelf packing, 2 pixels of repeated edge around each sprite so filtering
// never bleeds in a neighbour). Sprites that tile get a texture of their own.
// A change of density (the window grew or shrank a lot, or a screenshot of
// another size) drops everything; sprites come back at the new density as
// they are drawn.
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

class Gpu;

class SpriteCache {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;

    explicit SpriteCache(Gpu& gpu) : gpu_(gpu) {}
    ~SpriteCache() { clear(); }
    float density() const { return density_; }
    void set_density(float pixels_per_unit);
    SpriteRegion region(const SpriteInfo& s);
    // The sprite as a texture of its own repeating both ways (fills), or
    // with `along_only` only across u (bands: strips, lines, trails).
    TextureId tiling(const SpriteInfo& s, bool along_only = false);
    void clear();
    int page_count() const { return int(pages_.size()); }
    // Packs these sprites now, tallest first (a scene's sprites at load).
    void preload(std::vector<const SpriteInfo*> sprites);

private:
    struct Shelf {
        int y = 0, h = 0, x = 0;
    };
    struct Page {
        TextureId texture = 0;
        std::vector<Shelf> shelves;
        int next_y = 0;
    };
    bool place(int w, int h, int& page, int& x, int& y);
    Gpu& gpu_;
    float density_ = 0;
    std::vector<Page> pages_;
    std::vector<TextureId> own_textures_;
    std::unordered_map<const SpriteInfo*, SpriteRegion> regions_;
    std::unordered_map<const SpriteInfo*, TextureId> tiling_, banding_;
};

// Premultiplies straight-alpha RGBA8 pixels in place.
void premultiply(uint8_t* rgba, size_t pixel_count);

}  // namespace engine
