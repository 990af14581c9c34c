/*
 * Collects a frame's triangles into one vertex array, one index array and an ordered list of
 * batches that Gpu::draw() replays. reset() must come first, then begin_renderer() or begin_mask()
 * sets the pending state before geometry is added. That state reaches a batch only when a triangle
 * or quad arrives, so changes without geometry cost nothing. Textures come from the sprite cache
 * or from upload(), which keeps a renderer's own pixels on the GPU.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/gpu.hpp"
#include "engine/render/sprite_cache.hpp"

namespace engine {

namespace {
uint8_t to_byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Red lands in the low byte, so on a little-endian machine the bytes lie in RGBA order as the
// vertex attribute reads them. For example, (1, 0.5, 0, 0.5) gives bytes 128, 64, 0, 128, or
// 0x80004080.
uint32_t pack_premultiplied(const Color& c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return uint32_t(to_byte(c.r * a)) | uint32_t(to_byte(c.g * a)) << 8 | uint32_t(to_byte(c.b * a)) << 16 |
           uint32_t(to_byte(a)) << 24;
}

void DrawList::reset(const View& v, SpriteCache* cache, Gpu* gpu, uint64_t device, TextureId white, TextureId soft_dot) {
    gpu_ = gpu;
    device_ = device;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // This leaves the pending material null, and Gpu::draw() dereferences the material of draw
    // batches, so begin_renderer() has to run before any ordinary geometry.
    state_ = Batch{};
    flash_ = 0;
    view_ = v;
    cache_ = cache;
    white_ = white;
    soft_dot_ = soft_dot;
}

// Returns the last batch if the pending state matches it, otherwise opens a new one at the end of
// the indices. Two quads with equal state share one batch of 12 indices. Flash is not compared
// because it travels in the vertices.
DrawList::Batch& DrawList::current() {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        if (b.kind == state_.kind && b.texture == state_.texture && b.material == state_.material &&
            b.mask_bit == state_.mask_bit && b.mask_test == state_.mask_test &&
            b.screen_space == state_.screen_space && b.cutoff == state_.cutoff &&
            b.first + b.count == uint32_t(indices_.size()))
            return b;
    }
    Batch b = state_;
    b.first = uint32_t(indices_.size());
    b.count = 0;
    batches_.push_back(b);
    return batches_.back();
}

void DrawList::begin_renderer(const Material* m, int8_t mask_test, uint8_t mask_bit, bool screen_space, Color flash) {
    state_.kind = Batch::Kind::draw;
    state_.material = m;
    state_.mask_test = mask_test;
    // Without a mask test the bit is zeroed, so that a leftover value can't split otherwise equal
    // batches.
    state_.mask_bit = mask_test ? mask_bit : 0;
    state_.screen_space = screen_space;
    state_.cutoff = 0;
    state_.texture = white_;
    flash_ = uint32_t(to_byte(flash.r)) | uint32_t(to_byte(flash.g)) << 8 | uint32_t(to_byte(flash.b)) << 16;
}

void DrawList::begin_mask(uint8_t bit, float cutoff) {
    state_.kind = Batch::Kind::mask_write;
    state_.material = nullptr;
    state_.mask_test = 0;
    state_.mask_bit = bit;
    state_.screen_space = false;
    state_.cutoff = cutoff;
    state_.texture = white_;
    flash_ = 0;
}

// Adds a marker without indices. Its place in the list fixes when the clear happens, and its kind
// keeps later triangles from joining the batch before it.
void DrawList::clear_stencil_bits(uint8_t bits) {
    Batch b;
    b.kind = Batch::Kind::stencil_clear;
    b.mask_bit = bits;
    b.first = uint32_t(indices_.size());
    batches_.push_back(b);
}

void DrawList::set_texture(TextureId t) { state_.texture = t ? t : white_; }

uint32_t DrawList::vertex(Vec2 p, Vec2 uv, const Color& c) {
    vertices_.push_back({p.x, p.y, uv.x, uv.y, pack_premultiplied(c), flash_});
    return uint32_t(vertices_.size() - 1);
}

void DrawList::triangle(uint32_t a, uint32_t b, uint32_t c) {
    // current() must run before the indices are appended, because a new batch takes its start from
    // the present index count.
    Batch& batch = current();
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batch.count += 3;
}

void DrawList::quad(const Vec2 p[4], const Vec2 uv[4], const Color& c) {
    uint32_t col = pack_premultiplied(c);
    uint32_t base = uint32_t(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, col, flash_});
    Batch& batch = current();
    // With base 4 this gives triangles 4, 5, 6 and 4, 6, 7, which share the diagonal from bottom
    // left to top right.
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    batch.count += 6;
}

SpriteRegion DrawList::sprite(const SpriteInfo& s) { return cache_ ? cache_->region(s) : SpriteRegion{}; }

TextureId DrawList::tiling_texture(const SpriteInfo& s) { return cache_ ? cache_->tiling(s) : 0; }
TextureId DrawList::band_texture(const SpriteInfo& s) { return cache_ ? cache_->tiling(s, true) : 0; }

}  // namespace engine

namespace engine {

// Returns 0 without a GPU or on empty input. The caller must change version whenever the pixels
// change, since the pixels themselves are not compared.
TextureId DrawList::upload(TextureSlot& slot, int w, int h, const uint8_t* rgba, uint64_t version, bool repeat) {
    if (!gpu_ || w <= 0 || h <= 0 || !rgba) return 0;
    // An id from another device is simply replaced, not destroyed, because it means nothing in the
    // current context.
    bool fresh = slot.device != device_ || slot.id == 0;
    if (!fresh && slot.version == version && slot.w == w && slot.h == h) return slot.id;
    std::vector<uint8_t> px(rgba, rgba + size_t(w) * size_t(h) * 4);
    premultiply(px.data(), size_t(w) * size_t(h));
    // An update can't resize a texture, so a new size needs a new one.
    if (!fresh && (slot.w != w || slot.h != h)) {
        gpu_->destroy_texture(slot.id);
        fresh = true;
    }
    if (fresh) slot.id = gpu_->create_texture(w, h, px.data(), repeat);
    else gpu_->update_texture(slot.id, 0, 0, w, h, px.data());
    slot.device = device_;
    slot.version = version;
    slot.w = w;
    slot.h = h;
    return slot.id;
}

}  // namespace engine
