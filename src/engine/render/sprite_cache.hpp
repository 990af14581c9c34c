#pragma once
// Sprites on the GPU (internal to src/engine/render): rasterised at the
// current pixel density on first use and packed into 2048 x 2048 atlas pages
// (shelf packing, 2 pixels of repeated edge around each sprite so filtering
// never bleeds in a neighbour). Sprites that tile get a texture of their own.
// A change of density (the window grew or shrank a lot, or a screenshot of
// another size) drops everything; sprites come back at the new density as
// they are drawn.
//
// Rasterising never blocks a shown frame in a window: the pixels come from
// the SpritePixels store, which the scene loader's background work fills for
// the sprites a scene names before the scene may activate, and which
// rasterises sprites first asked for during play on a worker thread (the
// sprite is drawn from the frame after it is ready). Rasterised pixels are
// kept on disk (engine/io/disk_cache.hpp, shelf "sprites") keyed by the
// file's bytes, the pixel size and the rasteriser's version. Synchronous
// mode (headless screenshots, and builds without threads) rasterises on the
// spot, so a picture never depends on timing.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

class Gpu;
struct SpriteInfo;

// A sprite's pixels, premultiplied, with `pad` pixels of repeated edge.
struct RasterPixels {
    int w = 0, h = 0;          // with the padding
    int src_w = 0, src_h = 0;  // the picture itself
    std::vector<uint8_t> px;
};

// Pixels of `s` at `pixels_per_unit`, from the disk cache or rasterised (and
// then stored there). Any thread. False when the sprite cannot be read (or,
// with `cache_only`, is not in the disk cache).
bool sprite_pixels(const SpriteInfo& s, float pixels_per_unit, int pad, RasterPixels& out, bool cache_only = false);

// Pixels made off the main thread, waiting to be uploaded. Thread-safe.
class SpritePixels {
public:
    SpritePixels();
    ~SpritePixels();
    // Density and the largest texture, as the render system last drew.
    void set_target(float pixels_per_unit, int max_texture);
    float density() const;
    // Rasterises these sprites now, on the calling thread (the scene loader's
    // worker), unless already made at the current density.
    // `threads` > 1 shares the work among that many threads and waits.
    // Pixels are held for the upload up to kHoldBytes; past that they are
    // only written to the disk cache, which the upload then reads.
    static constexpr size_t kHoldBytes = size_t(32) << 20;
    void prepare(const std::vector<std::shared_ptr<const SpriteInfo>>& sprites, int threads = 1);
    // Queues one sprite for the worker.
    void request(const SpriteInfo& s, bool tiling);
    // Hands out a sprite's pixels if made at `ppu`.
    bool take(const SpriteInfo& s, bool tiling, float ppu, RasterPixels& out);
    bool pending(const SpriteInfo& s, bool tiling) const;
    void clear();
    // The pixel density a sprite is rasterised at for this density, kept
    // within the largest texture.
    static float fit(const SpriteInfo& s, float ppu, int max_texture, bool tiling);

private:
    struct Key {
        const SpriteInfo* s;
        bool tiling;
        bool operator<(const Key& o) const { return s != o.s ? s < o.s : tiling < o.tiling; }
    };
    struct Made {
        float ppu = 0;
        RasterPixels pixels;
    };
    void run();
    void make(const SpriteInfo& s, bool tiling, float density, int max_texture);
    mutable std::mutex m_;
    std::condition_variable cv_;
    float density_ = 0;
    int max_texture_ = 2048;
    std::map<Key, Made> made_;
    size_t held_bytes_ = 0;
    std::map<Key, bool> queued_;  // waiting for or being made by the worker
    std::deque<std::pair<std::shared_ptr<const SpriteInfo>, bool>> queue_;
    std::thread worker_;
    bool stop_ = false;
};

class SpriteCache {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 2;

    explicit SpriteCache(Gpu& gpu) : gpu_(gpu), pixels_(std::make_shared<SpritePixels>()) {}
    ~SpriteCache() { clear(); }
    // Rasterise on the spot instead of on the worker (screenshots, tests).
    void set_synchronous(bool on) { synchronous_ = on; }
    // Shared with the scene loader's background work.
    const std::shared_ptr<SpritePixels>& pixels() const { return pixels_; }
    float density() const { return density_; }
    void set_density(float pixels_per_unit);
    SpriteRegion region(const SpriteInfo& s);
    // The sprite as a texture of its own repeating both ways (fills), or
    // with `along_only` only across u (bands: strips, lines, trails).
    TextureId tiling(const SpriteInfo& s, bool along_only = false);
    void clear();
    int page_count() const { return int(pages_.size()); }
    // Packs these sprites now, tallest first (a scene's sprites at load);
    // what was not made ahead is rasterised on all cores, and waited for.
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
    // 1: pixels in `out`; 0: being made, ask again next frame; -1: cannot be made.
    int get_pixels(const SpriteInfo& s, bool tiling, float ppu, RasterPixels& out);
    Gpu& gpu_;
    std::shared_ptr<SpritePixels> pixels_;
    bool synchronous_ = false;
    float density_ = 0;
    std::vector<Page> pages_;
    std::vector<TextureId> own_textures_;
    std::unordered_map<const SpriteInfo*, SpriteRegion> regions_;
    std::unordered_map<const SpriteInfo*, TextureId> tiling_, banding_;
};

// Premultiplies straight-alpha RGBA8 pixels in place.
void premultiply(uint8_t* rgba, size_t pixel_count);

}  // namespace engine
