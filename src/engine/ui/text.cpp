/*
 * Lays out styled text and turns it into triangles for canvas labels and world texts. Both kinds
 * ask their TextLayoutCache for the layout and the font, then pass them to build_text_mesh, which
 * adds glyphs, inline sprites and the caret in that order. Changing a style field needs no
 * notification: the cache compares the fields at the next request.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/font.hpp"

namespace engine {

// Looks the font up again only when its name differs from the one last resolved. That also drops
// the cached layout, since its glyph metrics belonged to the old font.
const Font& TextLayoutCache::font(const TextStyle& s) {
    if (!font_ || resolved_font_ != s.font.name) {
        font_ = Font::find(s.font.name);
        resolved_font_ = s.font.name;
        valid_ = false;
    }
    return *font_;
}

const TextLayout& TextLayoutCache::get(const TextStyle& s, const UiRect& rect, bool wrap) {
    // Must come before the comparison below: a changed font clears valid_, and that is how a font
    // change forces a new layout.
    const Font& f = font(s);
    if (valid_ && text_ == s.text && size_ == s.font_size && alignment_ == s.alignment && rich_ == s.rich_text &&
        wrap_ == wrap && spacing_ == s.line_spacing && rect_ == rect && sprites_ == s.sprites.size())
        return layout_;
    text_ = s.text;
    size_ = s.font_size;
    alignment_ = s.alignment;
    rich_ = s.rich_text;
    wrap_ = wrap;
    spacing_ = s.line_spacing;
    rect_ = rect;
    sprites_ = s.sprites.size();
    TextSettings ts;
    ts.rect = rect;
    ts.alignment = s.alignment;
    ts.wrap = wrap;
    ts.line_spacing = s.line_spacing;
    const std::vector<SpriteRef>& set = s.sprites;
    // Gives the layout each inline sprite's width over its height: 64 by 32 gives 2. An item
    // without a usable index, or a sprite whose size is unknown, counts as square.
    layout_ = layout_text(f, parse_rich_text(s.text, s.font_size, s.rich_text), ts, [&set](const LaidItem& li) {
        const SpriteRef* sp = nullptr;
        if (li.sprite_index >= 0 && size_t(li.sprite_index) < set.size()) sp = &set[size_t(li.sprite_index)];
        if (!sp) return 1.0f;
        UiSpriteInfo info = ui_sprite_info(*sp);
        return info.ok && info.size.y > 0 ? info.size.x / info.size.y : 1.0f;
    });
    valid_ = true;
    return layout_;
}

namespace {
// An inline sprite by index, or by name (the whole name or its last part).
const SpriteRef* inline_sprite(const TextStyle& s, const LaidItem& li) {
    // An index wins over a name. One past the end gives null, and the caller then draws nothing
    // for that item.
    if (li.sprite_index >= 0) return size_t(li.sprite_index) < s.sprites.size() ? &s.sprites[size_t(li.sprite_index)] : nullptr;
    for (const auto& sp : s.sprites) {
        const std::string& n = sp.name;
        size_t slash = n.rfind('/');
        // A sprite called "icons/ui/coin" matches "icons/ui/coin" and "coin", but not "ui/coin".
        // The first match in the list wins.
        if (n == li.sprite_name || (slash != std::string::npos && n.substr(slash + 1) == li.sprite_name)) return &sp;
    }
    return nullptr;
}
}  // namespace

namespace {
// Each glyph's quad, moved by `offset`, in the colour `color_of` gives it.
template <class ColorOf>
void emit_glyphs(UiMesh& out, const TextLayout& layout, const Font& font, float pixels_per_unit, Vec2 offset,
                 const ColorOf& color_of) {
    if (!font.ok()) return;
    GlyphAtlas& atlas = GlyphAtlas::instance();
    for (const auto& li : layout.items) {
        if (li.kind != RichItem::Kind::glyph || li.size <= 0) continue;
        // A character the font lacks is drawn as a question mark.
        char32_t cp = font.glyph(li.cp).present ? li.cp : U'?';
        int px = GlyphAtlas::pixel_size(li.size * pixels_per_unit);
        const AtlasGlyph& g = atlas.glyph(font, px, cp);
        if (!g.ok) continue;
        // The glyph is rasterised near its size on the output, and k brings it back to text units.
        // At size 36 and 2 pixels per unit, a 72 pixel glyph gets k 0.5, so it is sharp without
        // growing.
        float k = li.size / float(px);
        Vec2 bl = li.pen + g.offset * k + offset, sz = g.size * k;
        const Vec2 p[4] = {bl, {bl.x + sz.x, bl.y}, bl + sz, {bl.x, bl.y + sz.y}};
        // The bottom corners take uv.max.y and the top ones uv.min.y, because v runs downwards in
        // the atlas while y runs upwards in the text.
        const Vec2 uv[4] = {{g.uv.min.x, g.uv.max.y}, {g.uv.max.x, g.uv.max.y}, {g.uv.max.x, g.uv.min.y},
                            {g.uv.min.x, g.uv.min.y}};
        out.use(UiMesh::Source::glyphs, {}, g.page);
        out.quad(p, uv, color_of(li));
    }
}
}  // namespace

void build_text_glyphs(UiMesh& out, const TextLayout& layout, const Font& font, const Color& color,
                       float pixels_per_unit, Vec2 offset) {
    emit_glyphs(out, layout, font, pixels_per_unit, offset, [&](const LaidItem&) { return color; });
}

void build_text_mesh(UiMesh& out, const TextLayout& layout, const Font& font, const TextStyle& style,
                     const Color& color, float pixels_per_unit, bool caret) {
    auto tinted = [&](const LaidItem& li) {
        if (!li.has_color) return color;
        // A tag's colour replaces the text's, but its alpha is multiplied by the text's, so tagged
        // words fade along with the label.
        return Color(li.color.r, li.color.g, li.color.b, li.color.a * color.a);
    };
    emit_glyphs(out, layout, font, pixels_per_unit, Vec2(0, 0), tinted);
    for (const auto& li : layout.items) {
        if (li.kind != RichItem::Kind::sprite) continue;
        const SpriteRef* sp = inline_sprite(style, li);
        if (!sp) continue;
        // Without a colour tag a sprite keeps its own colours and takes just the text's alpha.
        Color c = li.has_color ? tinted(li) : Color(1, 1, 1, color.a);
        out.use(UiMesh::Source::sprite, sp->name);
        out.quad(UiRect{li.pen, {li.pen.x + li.advance, li.pen.y + li.size}}, UiRect{{0, 0}, {1, 1}}, c);
    }
    if (caret) {
        float sz = layout.end_size > 0 ? layout.end_size : style.font_size;
        // The caret is 8% of the font size wide, but at least one output pixel: at size 36 that is
        // 2.88 units, while at 0.25 pixels per unit it becomes 4.
        float w = std::max(sz * 0.08f, 1.0f / std::max(pixels_per_unit, 1e-6f));
        Vec2 p = layout.end_pen;
        out.use(UiMesh::Source::white);
        out.quad(UiRect{{p.x, p.y + font.descent(sz)}, {p.x + w, p.y + font.ascent(sz)}}, UiRect{{0, 0}, {1, 1}}, color);
    }
}

// ---- Text --------------------------------------------------------------------


const TextLayout& Text::layout() const { return cache_.get(*this, rect(), wrap); }

Vec2 Text::preferred_size() const {
    // A separate cache, because asking cache_ for this other rectangle would throw away the layout
    // that drawing uses.
    TextLayoutCache scratch;
    UiRect r = rect();
    // The zero width makes the result independent of how wide the label is now.
    r.min.x = r.max.x = 0;
    return scratch.get(*this, r, false).bounds.size();
}

void Text::build_mesh(UiMesh& out, const UiDrawContext& ctx) const {
    Color c = draw_color();
    if (c.a <= 0) return;
    const TextStyle& s = *this;
    const TextLayout& l = cache_.get(s, rect(), wrap);
    // The caret shows during the first half of each unscaled second, so it also blinks while the
    // game is paused.
    bool blink_on = std::fmod(ctx.unscaled_time, 1.0) < 0.5;
    if (outline_width > 0 && outline_color.a > 0) {
        // Eight copies round the glyphs make an even rim at the widths labels use.
        const Color rim(outline_color.r, outline_color.g, outline_color.b, outline_color.a * c.a);
        const Font& f = cache_.font(s);
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees: i = 2 moves the copy straight up by outline_width. The copies
            // go out before the text itself, which therefore lies on top.
            const float a = float(i) * 0.785398163f;
            build_text_glyphs(out, l, f, rim, ctx.pixels_per_unit,
                              Vec2(std::cos(a), std::sin(a)) * outline_width);
        }
    }
    build_text_mesh(out, l, cache_.font(s), s, c, ctx.pixels_per_unit, caret && blink_on);
}

// ---- WorldText ------------------------------------------------------------------

const TextLayout& WorldText::layout() const { return cache_.get(*this, UiRect{}, false); }

void WorldText::build_mesh(UiMesh& out, float pixels_per_unit) const {
    if (color.a <= 0) return;
    const TextStyle& s = *this;
    // The same arguments as in layout() above, so the two share one cached layout instead of
    // replacing each other's.
    const TextLayout& l = cache_.get(s, UiRect{}, false);
    build_text_mesh(out, l, cache_.font(s), s, color, pixels_per_unit, false);
}

bool set_text(Object& o, const std::string& s) {
    if (auto* t = o.get_component<Text>()) {
        t->text = s;
        return true;
    }
    if (auto* t = o.get_component<WorldText>()) {
        t->text = s;
        return true;
    }
    return false;
}

ENGINE_COMPONENT(Text, text, font, font_size, alignment, rich_text, wrap, line_spacing, sprites, outline_color,
                 outline_width)
ENGINE_COMPONENT_BASE(Text, Graphic)
ENGINE_COMPONENT(WorldText, text, font, font_size, alignment, rich_text, line_spacing, sprites)
ENGINE_COMPONENT_BASE(WorldText, Renderer)

}  // namespace engine
