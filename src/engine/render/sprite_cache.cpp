#include "engine/render/sprite_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/gpu.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

void premultiply(uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i, p += 4) {
        unsigned a = p[3];
        p[0] = uint8_t((p[0] * a + 127) / 255);
        p[1] = uint8_t((p[1] * a + 127) / 255);
        p[2] = uint8_t((p[2] * a + 127) / 255);
    }
}

namespace {

// The surface's pixels, premultiplied, with `pad` pixels of repeated edge.
std::vector<uint8_t> padded_pixels(SDL_Surface* s, int pad) {
    int w = s->w, h = s->h, pw = w + 2 * pad, ph = h + 2 * pad;
    std::vector<uint8_t> out(size_t(pw) * size_t(ph) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < ph; ++y) {
        int sy = std::clamp(y - pad, 0, h - 1);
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

}  // namespace

void SpriteCache::set_density(float ppu) {
    if (ppu == density_) return;
    clear();
    density_ = ppu;
}

void SpriteCache::clear() {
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
    if (auto it = regions_.find(&s); it != regions_.end()) return it->second;
    SpriteRegion r;
    float ppu = density_;
    float biggest = std::max(s.size.x, s.size.y) * ppu;
    int limit = gpu_.max_texture_size() - 2 * kPadding;
    if (biggest > float(limit)) ppu *= float(limit) / biggest;
    SDL_Surface* surf = rasterize_sprite(s, ppu);
    if (surf) {
        int pw = surf->w + 2 * kPadding, ph = surf->h + 2 * kPadding;
        auto px = padded_pixels(surf, kPadding);
        int W = kPageSize, H = kPageSize, x = 0, y = 0;
        if (pw > kPageSize / 2 || ph > kPageSize / 2) {
            // Large pictures (backgrounds) take a texture of their own.
            r.texture = gpu_.create_texture(pw, ph, px.data(), false);
            own_textures_.push_back(r.texture);
            W = pw, H = ph;
        } else {
            int page = 0;
            place(pw, ph, page, x, y);
            r.texture = pages_[size_t(page)].texture;
            gpu_.update_texture(r.texture, x, y, pw, ph, px.data());
        }
        // Texture rows run top to bottom: the sprite's top edge has the smaller v.
        float x0 = float(x + kPadding), y0 = float(y + kPadding);
        r.uv0 = {x0 / float(W), (y0 + float(surf->h)) / float(H)};
        r.uv1 = {(x0 + float(surf->w)) / float(W), y0 / float(H)};
        r.ok = true;
        SDL_FreeSurface(surf);
    }
    regions_.emplace(&s, r);
    return r;
}

TextureId SpriteCache::tiling(const SpriteInfo& s, bool along_only) {
    auto& made = along_only ? banding_ : tiling_;
    if (auto it = made.find(&s); it != made.end()) return it->second;
    TextureId t = 0;
    float ppu = density_;
    float biggest = std::max(s.size.x, s.size.y) * ppu;
    if (biggest > float(gpu_.max_texture_size())) ppu *= float(gpu_.max_texture_size()) / biggest;
    if (SDL_Surface* surf = rasterize_sprite(s, ppu)) {
        auto px = padded_pixels(surf, 0);
        t = gpu_.create_texture(surf->w, surf->h, px.data(), true, !along_only);
        own_textures_.push_back(t);
        SDL_FreeSurface(surf);
    }
    made.emplace(&s, t);
    return t;
}

void SpriteCache::preload(std::vector<const SpriteInfo*> sprites) {
    std::sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) {
        return a->size.y != b->size.y ? a->size.y > b->size.y : a->name < b->name;
    });
    sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
    for (auto* s : sprites)
        if (s->ok) region(*s);
}

}  // namespace engine
