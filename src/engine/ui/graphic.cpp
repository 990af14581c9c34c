/*
 * Turns a graphic's rectangle, colour and sprite into triangles for a UiMesh. An image takes its
 * rectangle from the RectTransform on its object, emits nothing when that is empty or the colour
 * is fully transparent, and otherwise branches on its type string to add one quad, a grid of up to
 * nine, a cut quad or a fan around the centre. Sprite sizes and borders go through one conversion
 * to canvas units, so native size, aspect fitting and slicing agree. Unknown type or fill names
 * are logged and drawn as a full quad.
 */
#include "engine/ui/graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

UiSpriteInfo ui_sprite_info(const SpriteRef& s) {
    UiSpriteInfo info;
    const SpriteInfo* si = sprite_info(s);
    // On failure the caller gets the struct's defaults (100 x 100, no border) with ok false, so
    // build_mesh tests ok before it uses the size.
    if (!si || !si->ok) return info;
    // One SVG unit (a hundredth of a world unit) is one canvas unit.
    // (Rounded to a thousandth: the files hold whole or decimal SVG units.)
    auto units = [](float world) { return std::round(world * 100000.0f) / 1000.0f; };
    info.ok = true;
    info.size = {units(si->size.x), units(si->size.y)};
    info.border = {units(si->border.x), units(si->border.y), units(si->border.z), units(si->border.w)};
    return info;
}

UiRect Graphic::rect() const {
    auto* rt = go().get_component<RectTransform>();
    return rt ? rt->rect() : UiRect{};
}

Color Graphic::draw_color() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

void Image::set_native_size() {
    auto* rt = go().get_component<RectTransform>();
    if (!rt || sprite.empty()) return;
    rt->set_size(ui_sprite_info(sprite).size);
}

namespace {

// The key joins the object's path and the message, so an image that repeats its complaint every
// frame does not flood the log, while another object with the same bad value still gets its own
// line.
void warn_once(const Component& c, const std::string& what) {
    static std::string last;
    std::string key = c.go().path() + "|" + what;
    if (key == last) return;
    last = key;
    log::error("image '" + c.go().path() + "': " + what);
}

// Where a ray from the rectangle's centre at `deg` leaves it.
Vec2 ray_to_edge(const UiRect& r, float deg) {
    Vec2 c = r.center(), h = r.size() * 0.5f;
    float a = deg * 3.14159265358979f / 180.0f;
    Vec2 d(std::cos(a), std::sin(a));
    // The nearer of the vertical and horizontal edges ends the ray. An axis the ray hardly moves
    // along is skipped to avoid dividing by zero; the direction has length 1, so the other axis
    // always replaces this start value.
    float t = 1e30f;
    if (std::fabs(d.x) > 1e-7f) t = std::min(t, h.x / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-7f) t = std::min(t, h.y / std::fabs(d.y));
    return c + d * t;
}

// The dial turns in the unit square and is stretched onto the rectangle, so a
// bar's dial fills as a square one would (by angle: a quarter is a quarter).
void radial(UiMesh& out, const UiRect& r, int origin, float amount, bool clockwise, const Color& col) {
    static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const UiRect unit{{0, 0}, {1, 1}};
    float a0 = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount;
    float dir = clockwise ? -1.0f : 1.0f;
    std::vector<float> offs{0};
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& k : corners) {
        float a = std::atan2(k.y - 0.5f, k.x - 0.5f) * 180.0f / 3.14159265358979f;
        // Degrees from the start to this corner, measured in the fill direction and brought into
        // 0..360. Clockwise from the bottom (a0 = -90), the bottom-left corner at -135 gives 45,
        // so a quarter fill has offsets 0, 45, 90 and two triangles.
        float rel = std::fmod((a - a0) * dir + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep) offs.push_back(rel);
    }
    offs.push_back(sweep);
    // The corners were visited in a fixed order, not in sweep order; the fan needs neighbouring
    // offsets to be neighbours on the outline.
    std::sort(offs.begin(), offs.end());
    Vec2 sz = r.size();
    // The unit-square point is also the texture coordinate, so the sprite stays in place and is
    // uncovered by the sweep.
    auto vert = [&](Vec2 u) { return UiVertex{r.min + u * sz, u, col}; };
    UiVertex vc = vert({0.5f, 0.5f});
    for (size_t i = 0; i + 1 < offs.size(); ++i)
        out.triangle(vc, vert(ray_to_edge(unit, a0 + dir * offs[i])), vert(ray_to_edge(unit, a0 + dir * offs[i + 1])));
}

}  // namespace

void Image::build_mesh(UiMesh& out, const UiDrawContext&) const {
    UiRect r = rect();
    Vec2 sz = r.size();
    // Also covers an object without a RectTransform, whose rectangle is empty.
    if (sz.x <= 0 || sz.y <= 0) return;
    Color col = draw_color();
    if (col.a <= 0) return;
    UiSpriteInfo info = sprite.empty() ? UiSpriteInfo{} : ui_sprite_info(sprite);
    out.use(sprite.empty() ? UiMesh::Source::white : UiMesh::Source::sprite, sprite.name);
    const UiRect full_uv{{0, 0}, {1, 1}};
    if (type == "simple" || (type == "sliced" && !info.ok)) {
        if (preserve_aspect && info.ok && info.size.x > 0 && info.size.y > 0) {
            // The smaller ratio fits both sides: a 200 x 100 sprite in a 100 x 100 rectangle gives
            // k = 0.5 and is drawn 100 x 50.
            float k = std::min(sz.x / info.size.x, sz.y / info.size.y);
            Vec2 d = info.size * k, c = r.center();
            r = {c - d * 0.5f, c + d * 0.5f};
        }
        out.quad(r, full_uv, col);
    } else if (type == "sliced") {
        Vec4 b = info.border;
        // Borders wider than the rectangle shrink in proportion.
        float kx = b.x + b.z > sz.x ? sz.x / (b.x + b.z) : 1.0f;
        float ky = b.y + b.w > sz.y ? sz.y / (b.y + b.w) : 1.0f;
        float xs[4] = {r.min.x, r.min.x + b.x * kx, r.max.x - b.z * kx, r.max.x};
        float ys[4] = {r.min.y, r.min.y + b.y * ky, r.max.y - b.w * ky, r.max.y};
        // Texture cuts use the unshrunk border: 20 units of a 100 wide sprite end at u = 0.2 even
        // where the drawn border was squeezed.
        float us[4] = {0, b.x / info.size.x, 1 - b.z / info.size.x, 1};
        float vs[4] = {0, b.y / info.size.y, 1 - b.w / info.size.y, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Cells without area are left out, such as the outer ones of a side with no
                // border.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                out.quad(UiRect{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, UiRect{{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, col);
            }
    } else if (type == "filled") {
        float f = std::clamp(fill_amount, 0.0f, 1.0f);
        if (f <= 0) return;
        if (fill_method == "horizontal" || fill_method == "vertical") {
            int ax = fill_method == "horizontal" ? 0 : 1;
            UiRect part = r, uv = full_uv;
            if (fill_origin == 0) {
                // Position and texture are cut by the same fraction, so the sprite is cropped, not
                // squeezed: f = 0.25 on a 200 wide rectangle draws 50 units with u from 0 to 0.25.
                part.max[ax] = r.min[ax] + sz[ax] * f;
                uv.max[ax] = f;
            } else {
                part.min[ax] = r.max[ax] - sz[ax] * f;
                uv.min[ax] = 1 - f;
            }
            out.quad(part, uv, col);
        } else if (fill_method == "radial360") {
            if (f >= 1) out.quad(r, full_uv, col);
            else radial(out, r, fill_origin, f, fill_clockwise, col);
        } else {
            warn_once(*this, "fill_method '" + fill_method + "' is none of horizontal, vertical, radial360");
            out.quad(r, full_uv, col);
        }
    } else {
        warn_once(*this, "type '" + type + "' is none of simple, sliced, filled");
        out.quad(r, full_uv, col);
    }
}

void set_graphic_alpha(Object& o, float alpha, bool children) {
    if (!children) {
        // Only the colour's own alpha is replaced; draw_color() still multiplies it by the tint's.
        for (auto* g : o.get_components<Graphic>()) g->color.a = alpha;
        return;
    }
    for (auto* g : o.get_components_in_children<Graphic>(true)) g->color.a = alpha;
}

ENGINE_COMPONENT(Graphic, color, raycast_target)
ENGINE_COMPONENT(Image, sprite, type, fill_method, fill_origin, fill_amount, fill_clockwise, preserve_aspect)
ENGINE_COMPONENT_BASE(Image, Graphic)
ENGINE_COMPONENT(RectMask)

}  // namespace engine
