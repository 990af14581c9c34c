/*
 * Turns one sprite into textured quads: a single quad, or up to nine when it is sliced. Size,
 * bounds and drawing all start from info(), so an unset or unreadable sprite gives size zero, no
 * bounds and no quads. The bounds come from local_corners(), while emit() works out pivot and
 * flips by itself; a change to either has to be made in both, or the bounds stop matching the
 * picture.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

const SpriteInfo* SpriteRenderer::info() const {
    if (sprite.empty()) return nullptr;
    const SpriteInfo* s = sprite_info(sprite);
    return s->ok ? s : nullptr;
}

Vec2 SpriteRenderer::drawn_size() const {
    const SpriteInfo* s = info();
    if (!s) return {0, 0};
    // Both sides must be positive; a size such as (3, 0) falls back to the sprite's own size.
    if (draw_mode == "sliced" && size.x > 0 && size.y > 0) return size;
    return s->size;
}

bool SpriteRenderer::local_corners(Vec2 c[4]) const {
    const SpriteInfo* s = info();
    if (!s) return false;
    Vec2 sz = drawn_size();
    Vec2 p{s->pivot.x * sz.x, s->pivot.y * sz.y};
    float x0 = -p.x, x1 = sz.x - p.x, y0 = -p.y, y1 = sz.y - p.y;
    // Negating and swapping keeps x0 <= x1, so the corner order holds. Width 4 with pivot 0.25
    // spans -1 to 3, and flipped -3 to 1.
    if (flip_x) {
        float a = -x1, b = -x0;
        x0 = a, x1 = b;
    }
    if (flip_y) {
        float a = -y1, b = -y0;
        y0 = a, y1 = b;
    }
    c[0] = {x0, y0};
    c[1] = {x1, y0};
    c[2] = {x1, y1};
    c[3] = {x0, y1};
    return true;
}

bool SpriteRenderer::world_bounds(Rect& r) const {
    Vec2 c[4];
    if (!local_corners(c)) return false;
    const Mat4 m = go().drawn_matrix();
    Vec2 a = to_world(m, c[0]);
    r.min = r.max = a;
    // Under rotation any corner can be the extreme one, so all four are measured.
    for (int i = 1; i < 4; ++i) {
        Vec2 w = to_world(m, c[i]);
        r.min = glm::min(r.min, w);
        r.max = glm::max(r.max, w);
    }
    return true;
}

void SpriteRenderer::emit(DrawList& out) {
    const SpriteInfo* s = info();
    if (!s) return;
    SpriteRegion reg = out.sprite(*s);
    if (!reg.ok) return;
    out.set_texture(reg.texture);
    const Mat4 m = go().drawn_matrix();
    Vec2 sz = drawn_size();
    Vec2 piv{s->pivot.x * sz.x, s->pivot.y * sz.y};
    float fx = flip_x ? -1.0f : 1.0f, fy = flip_y ? -1.0f : 1.0f;
    // The flip comes after the pivot is subtracted, so the pivot stays put. Texture coordinates
    // are not flipped, which is what mirrors the picture.
    auto place = [&](float x, float y) { return to_world(m, Vec2((x - piv.x) * fx, (y - piv.y) * fy)); };
    auto uv = [&](float u, float v) {
        return Vec2(reg.uv0.x + u * (reg.uv1.x - reg.uv0.x), reg.uv0.y + v * (reg.uv1.y - reg.uv0.y));
    };
    bool sliced = draw_mode == "sliced" && (s->border.x + s->border.y + s->border.z + s->border.w) > 0;
    if (!sliced) {
        Vec2 p[4] = {place(0, 0), place(sz.x, 0), place(sz.x, sz.y), place(0, sz.y)};
        Vec2 t[4] = {uv(0, 0), uv(1, 0), uv(1, 1), uv(0, 1)};
        out.quad(p, t, color);
        return;
    }
    // Nine patches; borders shrink together when the size is smaller than both.
    float l = s->border.x, b = s->border.y, r = s->border.z, t = s->border.w;
    // Borders 3 and 1 at width 2 give kx 0.5: columns of 1.5 and 0.5 with an empty middle, skipped
    // below.
    float kx = (l + r) > sz.x && (l + r) > 0 ? sz.x / (l + r) : 1.0f;
    float ky = (b + t) > sz.y && (b + t) > 0 ? sz.y / (b + t) : 1.0f;
    float xs[4] = {0, l * kx, sz.x - r * kx, sz.x};
    float ys[4] = {0, b * ky, sz.y - t * ky, sz.y};
    // Texture cuts use the unshrunk borders, so a squeezed border still shows its whole picture.
    float us[4] = {0, l / s->size.x, 1 - r / s->size.x, 1};
    float vs[4] = {0, b / s->size.y, 1 - t / s->size.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vec2 p[4] = {place(xs[i], ys[j]), place(xs[i + 1], ys[j]), place(xs[i + 1], ys[j + 1]), place(xs[i], ys[j + 1])};
            Vec2 q[4] = {uv(us[i], vs[j]), uv(us[i + 1], vs[j]), uv(us[i + 1], vs[j + 1]), uv(us[i], vs[j + 1])};
            out.quad(p, q, color);
        }
}

ENGINE_COMPONENT(SpriteRenderer, sprite, flip_x, flip_y, draw_mode, size)
ENGINE_COMPONENT_BASE(SpriteRenderer, Renderer)

}  // namespace engine
