/*
 * Turns sprites into textures: pixels come from the rasteriser or the disk cache, wait in a store
 * shared between threads, and are uploaded into atlas pages or textures of their own. SpritePixels
 * makes them on a worker thread on request, or on several threads in prepare(), and holds the
 * results under m_ until they are taken. SpriteCache asks for pixels and uploads them; while a
 * sprite is pending it returns an empty result without recording it, so a later call asks again.
 * set_density() gives both classes their pixels per unit, and a change drops textures and held
 * pixels.
 */
#include "engine/render/sprite_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL_image.h>

#include "engine/render/gpu.hpp"
#include "engine/io/disk_cache.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// Scales the colours of n RGBA pixels by their alpha, in place. Adding 127 rounds to nearest: 100
// at alpha 254 is 99.6 and becomes 100, where plain division would give 99. It must run once per
// picture, since a second pass would darken translucent pixels.
void premultiply(uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i, p += 4) {
        unsigned a = p[3];
        p[0] = uint8_t((p[0] * a + 127) / 255);
        p[1] = uint8_t((p[1] * a + 127) / 255);
        p[2] = uint8_t((p[2] * a + 127) / 255);
    }
}

namespace {

constexpr uint64_t kSpriteShelfCap = 256ull << 20;  // bytes of rasterised sprites kept on disk

// The surface's pixels, premultiplied, with `pad` pixels of repeated edge.
std::vector<uint8_t> padded_pixels(SDL_Surface* s, int pad) {
    int w = s->w, h = s->h, pw = w + 2 * pad, ph = h + 2 * pad;
    std::vector<uint8_t> out;
    out.reserve(size_t(pw) * size_t(ph) * 4 + 16);  // room for the disk cache's trailer
    out.resize(size_t(pw) * size_t(ph) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < ph; ++y) {
        // Clamping repeats the edge rows and columns: with pad 2 and a height of 10, rows 0 and 1
        // copy source row 0, rows 2 to 11 copy 0 to 9, and rows 12 and 13 copy 9. Reads slightly
        // past the edge then meet the sprite's own colours.
        int sy = std::clamp(y - pad, 0, h - 1);
        // Rows are stepped by the pitch, which may be larger than w * 4.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(sy) * size_t(s->pitch);
        for (int x = 0; x < pw; ++x) {
            int sx = std::clamp(x - pad, 0, w - 1);
            std::memcpy(&out[(size_t(y) * size_t(pw) + size_t(x)) * 4], row + size_t(sx) * 4, 4);
        }
    }
    SDL_UnlockSurface(s);
    premultiply(out.data(), size_t(pw) * size_t(ph));
    return out;
}

// Bumped whenever what a sprite file rasterises to may change (padding,
// premultiplying, the rasteriser itself).
constexpr uint32_t kRasterVersion = 1;

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool threads_available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace

// Fills `out` from the disk cache, else by rasterising and then storing the result. With
// cache_only it stops before rasterising, so false can mean "not cached" as well as "failed".
bool sprite_pixels(const SpriteInfo& s, float ppu, int pad, RasterPixels& out, bool cache_only) {
    if (!s.ok) return false;
    // The requested size before any raster cap. It serves the cache key; the true dimensions come
    // from the surface.
    const int w = std::max(1, int(std::lround(s.size.x * ppu)));
    const int h = std::max(1, int(std::lround(s.size.y * ppu)));
    std::string key;  // what the pixels depend on: the shape, then the file's bytes
    const bool cached = disk_cache::enabled();
    if (cached) {
        const std::string bytes = read_bytes(s.file);
        const uint32_t shape[6] = {kRasterVersion, uint32_t(w), uint32_t(h), uint32_t(pad),
                                   uint32_t(SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL),
                                   s.svg ? 1u : 0u};
        // The shape has a fixed length, so it cannot run into the file bytes after it. Using the
        // file's contents rather than its name or time means an edited sprite misses the old
        // entry.
        key.assign(reinterpret_cast<const char*>(shape), sizeof shape);
        key += bytes;
        // The pixels, then their sizes.
        if (auto blob = disk_cache::read("sprites", key); blob && blob->size() >= 16) {
            int32_t dims[4];
            std::memcpy(dims, blob->data() + blob->size() - 16, 16);
            const size_t n = size_t(dims[0]) * size_t(dims[1]) * 4;
            // The length must match the stored dimensions exactly, so a truncated entry falls
            // through and is made afresh.
            if (dims[0] > 0 && dims[1] > 0 && blob->size() == 16 + n) {
                out.w = dims[0], out.h = dims[1], out.src_w = dims[2], out.src_h = dims[3];
                out.px.assign(blob->begin(), blob->begin() + std::ptrdiff_t(n));
                return true;
            }
        }
    }
    if (cache_only) return false;
    SDL_Surface* surf = rasterize_sprite(s, ppu);
    if (!surf) return false;
    out.src_w = surf->w, out.src_h = surf->h;
    out.w = surf->w + 2 * pad, out.h = surf->h + 2 * pad;
    out.px = padded_pixels(surf, pad);
    SDL_FreeSurface(surf);
    if (cached) {
        const int32_t dims[4] = {out.w, out.h, out.src_w, out.src_h};
        const size_t n = out.px.size();
        // The sizes are appended to the pixel buffer itself, within the 16 bytes padded_pixels
        // reserved, and cut off after the write; this avoids copying the whole picture.
        out.px.resize(n + 16);
        std::memcpy(out.px.data() + n, dims, 16);
        disk_cache::write("sprites", key,
                          std::string_view(reinterpret_cast<const char*>(out.px.data()), out.px.size()), kSpriteShelfCap);
        out.px.resize(n);
    }
    return true;
}

// ---- pixels made off the main thread ------------------------------------------

SpritePixels::SpritePixels() = default;

SpritePixels::~SpritePixels() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep. Requests still queued are dropped.
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SpritePixels::set_target(float ppu, int max_texture) {
    std::lock_guard lock(m_);
    // Held pixels were made for the old density and would not match a later take(). Work still
    // running is discarded by make() when it sees the new density.
    if (ppu != density_) {
        made_.clear();
        held_bytes_ = 0;
    }
    density_ = ppu;
    max_texture_ = max_texture;
}

float SpritePixels::density() const {
    std::lock_guard lock(m_);
    return density_;
}

// Lowers the density so that the longer side fits the texture limit. Tiling textures have no
// padding and may use all of it: 50 units at 100 per unit with a limit of 4096 gives 81.92. Maker
// and taker must both go through this, as take() compares densities exactly.
float SpritePixels::fit(const SpriteInfo& s, float ppu, int max_texture, bool tiling) {
    float biggest = std::max(s.size.x, s.size.y) * ppu;
    int limit = tiling ? max_texture : max_texture - 2 * SpriteCache::kPadding;
    if (biggest > float(limit)) ppu *= float(limit) / biggest;
    return ppu;
}

void SpritePixels::make(const SpriteInfo& s, bool tiling, float density, int max_texture) {
    Made m;
    m.ppu = fit(s, density, max_texture, tiling);
    // The slow part runs without m_. A failure is stored as empty pixels, which get_pixels reports
    // as final instead of requesting the sprite again.
    if (!sprite_pixels(s, m.ppu, tiling ? 0 : SpriteCache::kPadding, m.pixels)) m.pixels = {};
    std::lock_guard lock(m_);
    // Comes before the early returns below: an entry left here would make pending() true for good
    // and block new requests.
    queued_.erase({&s, tiling});
    if (density != density_) return;
    // Held for the upload while the budget lasts (a failed sprite holds nothing
    // and says so); past it the disk cache keeps the pixels.
    const size_t bytes = m.pixels.px.size();
    // Dropping is allowed only with the disk cache on, where the next get_pixels can find the
    // picture. Without it the same sprite would be made and dropped again and again.
    if (bytes && held_bytes_ + bytes > kHoldBytes && disk_cache::enabled()) return;
    held_bytes_ += bytes;
    made_[{&s, tiling}] = std::move(m);
}

void SpritePixels::prepare(const std::vector<std::shared_ptr<const SpriteInfo>>& sprites, int threads) {
    float density;
    int max_texture;
    {
        std::lock_guard lock(m_);
        density = density_;
        max_texture = max_texture_;
    }
    if (density <= 0) return;
    // The shared counter hands each index to one thread, so a slow sprite does not hold up the
    // rest.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < sprites.size();) {
            const auto& s = sprites[i];
            if (!s || !s->ok) continue;
            {
                std::lock_guard lock(m_);
                if (made_.count({s.get(), false})) continue;
            }
            make(*s, false, density, max_texture);
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread works too, so the count starts at 1: with 4 threads and 10 sprites there
    // are 3 helpers. Where threads are not available the caller does everything.
    if (threads_available())
        for (int t = 1; t < std::min<int>(threads, int(sprites.size())); ++t) helpers.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, so they must finish before it returns.
    for (auto& h : helpers) h.join();
}

void SpritePixels::request(const SpriteInfo& s, bool tiling) {
    // Done before taking m_, because find_sprite uses its own lock and may read files.
    auto keep = find_sprite(s.name);  // the info the worker may hold past a clear
    std::lock_guard lock(m_);
    if (queued_.count({&s, tiling})) return;
    if (keep.get() != &s) return;  // an info from before clear_sprite_cache: nothing will ask again
    queued_[{&s, tiling}] = true;
    queue_.push_back({std::move(keep), tiling});
    // The worker starts with the first request, so a run that makes no request has no extra
    // thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    cv_.notify_one();
}

void SpritePixels::run() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        // Copies the shared pointer, so the info lives through make() even if the sprite cache is
        // cleared meanwhile.
        auto [keep, tiling] = queue_.front();
        queue_.pop_front();
        // Read when the work starts, not when it was requested, so a queued sprite is made at the
        // newest density.
        float density = density_;
        int max_texture = max_texture_;
        // make() locks m_ itself, and take() and pending() must not wait for a rasterisation.
        lock.unlock();
        make(*keep, tiling, density, max_texture);
        lock.lock();
    }
}

bool SpritePixels::take(const SpriteInfo& s, bool tiling, float ppu, RasterPixels& out) {
    std::lock_guard lock(m_);
    auto it = made_.find({&s, tiling});
    // Pixels of another density do not count; a match is moved out, so it can be taken once. True
    // with empty pixels means that making them failed.
    if (it == made_.end() || it->second.ppu != ppu) return false;
    out = std::move(it->second.pixels);
    held_bytes_ -= std::min(held_bytes_, out.px.size());
    made_.erase(it);
    return true;
}

bool SpritePixels::pending(const SpriteInfo& s, bool tiling) const {
    std::lock_guard lock(m_);
    return queued_.count({&s, tiling}) > 0;
}

void SpritePixels::clear() {
    std::lock_guard lock(m_);
    made_.clear();
    held_bytes_ = 0;
}

// ---- atlases -------------------------------------------------------------------

int SpriteCache::get_pixels(const SpriteInfo& s, bool tiling, float ppu, RasterPixels& out) {
    // Results here are 1 for pixels, 0 for not ready yet and -1 for a failure that should be
    // recorded.
    if (pixels_->take(s, tiling, ppu, out)) return out.px.empty() ? -1 : 1;
    if (synchronous_ || !threads_available()) return sprite_pixels(s, ppu, tiling ? 0 : kPadding, out) ? 1 : -1;
    // Not made ahead: the disk cache answers at once, or the worker makes it.
    if (pixels_->pending(s, tiling)) return 0;
    if (sprite_pixels(s, ppu, tiling ? 0 : kPadding, out, true)) return 1;
    pixels_->request(s, tiling);
    return 0;
}

void SpriteCache::set_density(float ppu) {
    if (ppu == density_) return;
    // Existing textures were rastered for the old density, so they go before the new one is set.
    clear();
    density_ = ppu;
    pixels_->set_target(ppu, gpu_.max_texture_size());
}

void SpriteCache::clear() {
    // Without a ready GPU the handles are just forgotten. The maps must go together with the
    // textures, as they hold the texture ids.
    if (gpu_.ready()) {
        for (auto& p : pages_) gpu_.destroy_texture(p.texture);
        for (auto t : own_textures_) gpu_.destroy_texture(t);
    }
    pages_.clear();
    own_textures_.clear();
    regions_.clear();
    tiling_.clear();
    banding_.clear();
}

// Packs rectangles in rows ("shelves") on fixed-size pages: first an existing shelf, then a new
// shelf below the last, then a new page. The caller must keep w and h within kPageSize, because a
// new page takes the rectangle unchecked.
bool SpriteCache::place(int w, int h, int& page, int& x, int& y) {
    for (size_t pi = 0; pi < pages_.size(); ++pi) {
        Page& p = pages_[pi];
        for (auto& sh : p.shelves)
            if (h <= sh.h && h * 4 >= sh.h * 3 && sh.x + w <= kPageSize) {
                page = int(pi), x = sh.x, y = sh.y;
                sh.x += w;
                return true;
            }
        if (p.next_y + h <= kPageSize) {
            p.shelves.push_back({p.next_y, h, w});
            page = int(pi), x = 0, y = p.next_y;
            p.next_y += h;
            return true;
        }
    }
    Page np;
    np.texture = gpu_.create_texture(kPageSize, kPageSize, nullptr, false);
    np.shelves.push_back({0, h, w});
    np.next_y = h;
    pages_.push_back(std::move(np));
    page = int(pages_.size()) - 1, x = 0, y = 0;
    return true;
}

SpriteRegion SpriteCache::region(const SpriteInfo& s) {
    // Keyed by the info's address, not its name, so a reloaded sprite counts as a new one.
    if (auto it = regions_.find(&s); it != regions_.end()) return it->second;
    SpriteRegion r;
    if (!s.ok) {
        regions_.emplace(&s, r);
        return r;
    }
    const float ppu = SpritePixels::fit(s, density_, gpu_.max_texture_size(), false);
    RasterPixels px;
    int got = get_pixels(s, false, ppu, px);
    // Returned without being stored; an entry in regions_ would keep the sprite from being asked
    // for again.
    if (got == 0) return r;  // not yet: drawn from a later frame
    if (got > 0) {
        int pw = px.w, ph = px.h;
        int W = kPageSize, H = kPageSize, x = 0, y = 0;
        if (pw > kPageSize / 2 || ph > kPageSize / 2) {
            // Large pictures (backgrounds) take a texture of their own.
            r.texture = gpu_.create_texture(pw, ph, px.px.data(), false);
            own_textures_.push_back(r.texture);
            W = pw, H = ph;
        } else {
            int page = 0;
            place(pw, ph, page, x, y);
            r.texture = pages_[size_t(page)].texture;
            gpu_.update_texture(r.texture, x, y, pw, ph, px.px.data());
        }
        // Texture rows run top to bottom: the sprite's top edge has the smaller v.
        float x0 = float(x + kPadding), y0 = float(y + kPadding);
        // uv0 is the bottom-left corner and uv1 the top-right. Both step over the padding and span
        // src_w and src_h, so the repeated edge stays outside the drawn area.
        r.uv0 = {x0 / float(W), (y0 + float(px.src_h)) / float(H)};
        r.uv1 = {(x0 + float(px.src_w)) / float(W), y0 / float(H)};
        r.ok = true;
    }
    regions_.emplace(&s, r);
    return r;
}

TextureId SpriteCache::tiling(const SpriteInfo& s, bool along_only) {
    // Two maps, because the textures differ in the last flag given to create_texture, so one
    // sprite may need both.
    auto& made = along_only ? banding_ : tiling_;
    if (auto it = made.find(&s); it != made.end()) return it->second;
    TextureId t = 0;
    if (s.ok) {
        const float ppu = SpritePixels::fit(s, density_, gpu_.max_texture_size(), true);
        RasterPixels px;
        int got = get_pixels(s, true, ppu, px);
        // Both "not yet" and "failed" give 0, but only the failure is stored below and ends the
        // asking.
        if (got == 0) return 0;
        if (got > 0) {
            t = gpu_.create_texture(px.w, px.h, px.px.data(), true, !along_only);
            own_textures_.push_back(t);
        }
    }
    made.emplace(&s, t);
    return t;
}

void SpriteCache::preload(std::vector<const SpriteInfo*> sprites) {
    // Tallest first, so neighbours in the list have similar heights and fill the same shelves in
    // place(). Equal pointers compare equal and end up side by side, which unique() needs.
    std::sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) {
        return a->size.y != b->size.y ? a->size.y > b->size.y : a->name < b->name;
    });
    sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
    std::vector<std::shared_ptr<const SpriteInfo>> todo;
    for (auto* s : sprites)
        if (s->ok && !regions_.count(s))
            if (auto keep = find_sprite(s->name); keep.get() == s) todo.push_back(std::move(keep));
    // In chunks, each uploaded before the next is made, so no more than a
    // chunk's pixels wait in memory at once. Four threads: each one
    // rasterising a sky holds some 30 MB while it works.
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const size_t chunk = size_t(threads);
    for (size_t at = 0; at < todo.size(); at += chunk) {
        std::vector<std::shared_ptr<const SpriteInfo>> part(todo.begin() + long(at),
                                                            todo.begin() + long(std::min(todo.size(), at + chunk)));
        pixels_->prepare(part, threads);
        // Uploads what prepare() just made and takes it out of the store, freeing room in the
        // budget for the next chunk.
        for (auto& s : part) region(*s);
    }
    // Covers sprites left out above, such as infos no longer in the sprite cache; those already
    // placed return from regions_ at once.
    for (auto* s : sprites)
        if (s->ok) region(*s);
}

}  // namespace engine
