#pragma once
// Text on a canvas (Text) and in the world (WorldText), in the game's font,
// with the rich-text tags of rich_text.hpp.
//
// Text lays out in its RectTransform rectangle; font_size is canvas units per
// em. Its raycast_target is off by default, so a label never makes the pointer
// count as over the UI; a button's label still passes hits on to its button
// when switched on.
// WorldText stands at its object in world units (font_size per em), aligned
// about the object's origin, with no wrapping; it is a renderer among the
// world's (sorting_layer, order, color from Renderer).
#include <string>
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine {

class Font;

// What both kinds of text share: the words and how they are set. Text and
// WorldText carry these fields themselves (registered under these names);
// a WorldText never wraps and starts at another size and alignment.
struct TextStyle {
    std::string text;
    FontRef font;               // empty: the game's font
    float font_size = 36;
    std::string alignment = "upper_left";
    bool rich_text = true;
    bool wrap = true;
    float line_spacing = 1;
    std::vector<SpriteRef> sprites;  // <sprite=N> picks sprites[N]
};

// The text's laid-out lines, redone only when what shapes them changed.
class TextLayoutCache {
public:
    const TextLayout& get(const TextStyle& s, const UiRect& rect, bool wrap);
    const Font& font(const TextStyle& s);

private:
    std::string text_, font_name_, alignment_;
    float size_ = -1, spacing_ = -1;
    bool rich_ = false, wrap_ = false;
    UiRect rect_;
    size_t sprites_ = 0;
    bool valid_ = false;
    TextLayout layout_;
    std::string resolved_font_;
    std::shared_ptr<Font> font_;
};

// Appends a laid-out text's glyphs in one colour, moved by `offset` (an
// outline or a shadow drawn under the text; units are the text's).
void build_text_glyphs(UiMesh& out, const TextLayout& layout, const Font& font, const Color& color,
                       float pixels_per_unit, Vec2 offset);

// Appends a laid-out text's glyphs and inline sprites (units are the text's).
void build_text_mesh(UiMesh& out, const TextLayout& layout, const Font& font, const TextStyle& style,
                     const Color& color, float pixels_per_unit, bool caret);

class Text : public Graphic, public TextStyle {
public:
    // A rim around the glyphs, so a label reads over any background: its
    // colour (its alpha times the text's) and its width in canvas units
    // (0: none). Tag colours do not change it.
    Color outline_color{0, 0, 0, 0};
    float outline_width = 0;

    Text() { raycast_target = false; }

    const TextLayout& layout() const;
    // The laid-out block's size without wrapping.
    Vec2 preferred_size() const;
    void build_mesh(UiMesh& out, const UiDrawContext& ctx) const override;

    // An input field shows its caret after the text (not saved).
    bool caret = false;

private:
    mutable TextLayoutCache cache_;
};

class WorldText : public Renderer, public TextStyle {
public:
    WorldText() {
        font_size = 0.5f;
        alignment = "middle_center";
        wrap = false;
    }

    const TextLayout& layout() const;
    // Triangles in the object's local plane, world units.
    void build_mesh(UiMesh& out, float pixels_per_unit) const;
    void emit(DrawList& out) override;
    bool world_bounds(Rect& r) const override;

private:
    mutable TextLayoutCache cache_;
};

// Sets the text of the Text or WorldText on `o`; false when it has neither.
bool set_text(Object& o, const std::string& s);

}  // namespace engine
