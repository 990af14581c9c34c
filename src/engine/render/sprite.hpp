#pragma once
// Sprites: images under assets/sprites/, named by their path without the
// extension ("rex/head"). SVG is the art format (100 SVG units = 1 world unit;
// the viewBox gives the size); PNG is accepted too (100 pixels = 1 world unit
// unless the sidecar says "pixels_per_unit"). An optional sidecar NAME.json:
//   { "pivot": [x, y],                    // normalised, (0, 0) bottom left; default centre
//     "border": [left, bottom, right, top],  // SVG units (PNG: pixels), for sliced drawing
//     "pixels_per_unit": 100 }            // PNG only
// Sprite information is read without the GPU (headless runs need sizes and
// pivots too) and cached for the process; pixels are made only when drawn.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/asset_ref.hpp"
#include "engine/core/color.hpp"

struct SDL_Surface;

namespace engine {

struct SpriteInfo {
    std::string name;
    std::string file;     // empty when the sprite was not found
    bool svg = true;
    bool ok = false;
    std::string error;    // why not ok
    Vec2 size{1, 1};      // world units
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{0, 0, 0, 0};  // world units: left, bottom, right, top
    // Pivot in world units from the bottom-left corner.
    Vec2 pivot_offset() const { return {pivot.x * size.x, pivot.y * size.y}; }
};

// The sprite of this name; never null. A missing or broken sprite is logged
// once (file and reason) and gives an info with ok == false and size 1 x 1.
std::shared_ptr<const SpriteInfo> find_sprite(std::string_view name);
// Cached on the reference itself after the first call.
const SpriteInfo* sprite_info(const SpriteRef& ref);
void clear_sprite_cache();

// The raster cap: an SVG sprite is never rasterised to more than
// kMaxSpritePixels pixels (32 Mpx, 128 MB of RGBA) nor wider or taller than
// kMaxSpriteSide; past that it is drawn from a smaller raster (an error names
// the sprite once). The game's largest backgrounds (24 x 10 units) stay under
// it up to a 4K screen; a stray view box (1e8 units) cannot ask for gigabytes.
constexpr long long kMaxSpritePixels = 1LL << 25;
constexpr int kMaxSpriteSide = 16384;
// The raster size of an SVG sprite at `pixels_per_unit`, within the cap;
// `capped` says whether the cap cut it.
std::pair<int, int> sprite_raster_size(const SpriteInfo& s, float pixels_per_unit, bool* capped = nullptr);

// RGBA pixels of the sprite at `pixels_per_unit` (SVG: rasterised at that
// density, within the raster cap; PNG: as stored), straight alpha, bytes in
// R, G, B, A order. Null with the reason logged when the file cannot be read.
// The caller frees it.
SDL_Surface* rasterize_sprite(const SpriteInfo& s, float pixels_per_unit);

}  // namespace engine
