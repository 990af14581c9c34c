#pragma once
// Rich text: the tags the game writes, and laying text out in a rectangle.
//
// Tags (when rich text is on):
//   <size=50%>  a share of the text's own size     <size=28>  an absolute size
//   <color=red> a named colour or <color=#rrggbb> / <color=#rrggbbaa>
//   </size>, </color>  back to the size / colour before the matching tag
//   <sprite=7>, <sprite index=7>, <sprite name="star">  an inline sprite from
//               the text's sprite set, one em high, sitting on the baseline
//   <b>, <i> and their closing tags are accepted and change nothing.
// A tag that is none of these is shown as written. Line breaks are newline
// characters; the two characters \n written in data count as one too.
// A tag's colour replaces the text's colour, keeping the text's alpha as a
// factor, so fading a text fades its coloured parts as well.
//
// Layout: in a rectangle, lines wrap at spaces when `wrap` is set (a word
// longer than the line breaks anywhere); each line's height is the largest
// line height on it times line_spacing; lines align left / centre / right and
// the block upper / middle / lower, as `alignment` says
// ("upper_left" ... "lower_right").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Font;

struct RichItem {
    enum class Kind : uint8_t { glyph, sprite, newline };
    Kind kind = Kind::glyph;
    char32_t cp = 0;
    int sprite_index = -1;    // <sprite=N>
    std::string sprite_name;  // <sprite name="x">
    float size = 0;
    bool has_color = false;
    Color color;
};

// Parses `text` at the base size. Without `rich`, tags are plain text.
std::vector<RichItem> parse_rich_text(std::string_view text, float base_size, bool rich = true);
// A colour name as the tags use it ("red", "#ff8800"); false when unknown.
bool parse_color_name(std::string_view name, Color& out);
// Tags removed (the text a player reads).
std::string strip_rich_text(std::string_view text);

struct TextSettings {
    UiRect rect;              // in the text's local plane
    std::string alignment = "upper_left";
    bool wrap = true;
    float line_spacing = 1;
};

struct LaidItem {
    RichItem::Kind kind = RichItem::Kind::glyph;
    char32_t cp = 0;
    int sprite_index = -1;
    std::string sprite_name;
    Vec2 pen{0, 0};       // the item's origin on its baseline
    float size = 0;
    float advance = 0;
    bool has_color = false;
    Color color;
    int line = 0;
};

struct TextLayout {
    std::vector<LaidItem> items;  // glyphs and sprites (spaces included), in text order
    std::vector<float> line_widths;
    UiRect bounds;                // the laid-out block
    Vec2 end_pen{0, 0};           // where the next character would go (the caret)
    float end_size = 0;
};

// `sprite_aspect` gives an inline sprite's width / height (null: 1).
TextLayout layout_text(const Font& font, const std::vector<RichItem>& items, const TextSettings& s,
                       const std::function<float(const LaidItem&)>& sprite_aspect = {});

}  // namespace engine
