/*
 * Parses marked-up text into a flat list of styled items and lays that list out in a rectangle.
 * The parser keeps stacks of sizes and colours and stamps the current style on each glyph, newline
 * and sprite, so layout needs no knowledge of tags. Layout first splits the items into words and
 * spaces and fills lines measured from x = 0, then stacks the baselines from the font's metrics,
 * and last shifts everything by the alignment. Malformed or unknown tags stay in the text as
 * ordinary characters.
 */
#include "engine/ui/rich_text.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/font.hpp"

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};
constexpr NamedColor kColors[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},    {"brown", 0xa52a2a},   {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080},    {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},  {"orange", 0xffa500}, {"purple", 0x800080},  {"red", 0xff0000},     {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
};

// Gives -1 for anything that is not a hex digit, which callers use to reject the whole value.
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view unquote(std::string_view v) {
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

bool parse_number(std::string_view v, float& out) {
    // strtof needs a terminated string, which a view into the text is not. The end check then
    // rejects trailing characters, so "12px" is no number.
    std::string s(v);
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == 0;
}

bool parse_int(std::string_view v, int& out) {
    std::string s(unquote(v));
    if (s.empty()) return false;
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    // Signs of trouble are trailing characters, a negative value or one above 100000; `out` is
    // left as it was, and the bound keeps the cast to int in range.
    if (!end || *end || n < 0 || n > 100000) return false;
    out = int(n);
    return true;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

// Accepts #rgb, #rrggbb, #rrggbbaa or a name from the table, quoted or not. Hex digits may be of
// either case, names must match exactly. `out` is written only on success.
bool parse_color_name(std::string_view name, Color& out) {
    name = unquote(name);
    if (!name.empty() && name[0] == '#') {
        std::string_view h = name.substr(1);
        if (h.size() != 6 && h.size() != 8 && h.size() != 3) return false;
        int v[8];
        for (size_t i = 0; i < h.size(); ++i)
            if ((v[i] = hex(h[i])) < 0) return false;
        if (h.size() == 3) {
            // One digit over 15 equals the doubled digit over 255: 8 / 15 is the same as 0x88 /
            // 255.
            out = {v[0] / 15.0f, v[1] / 15.0f, v[2] / 15.0f, 1};
            return true;
        }
        out = {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f,
               h.size() == 8 ? (v[6] * 16 + v[7]) / 255.0f : 1.0f};
        return true;
    }
    for (const auto& c : kColors)
        if (name == c.name) {
            out = {((c.rgb >> 16) & 255) / 255.0f, ((c.rgb >> 8) & 255) / 255.0f, (c.rgb & 255) / 255.0f, 1};
            return true;
        }
    return false;
}

std::vector<RichItem> parse_rich_text(std::string_view s, float base, bool rich) {
    std::vector<RichItem> out;
    std::vector<float> sizes;
    std::vector<Color> colors;
    auto size_now = [&] { return sizes.empty() ? base : sizes.back(); };
    std::string run;
    // Turns the collected bytes into items with the style in effect now. It must therefore run
    // before a tag changes a stack, or the text ahead of the tag would take the new style.
    // Collecting bytes first also keeps multi-byte UTF-8 characters whole for decoding.
    auto flush = [&] {
        for (char32_t cp : utf8_decode(run)) {
            RichItem it;
            it.kind = cp == U'\n' ? RichItem::Kind::newline : RichItem::Kind::glyph;
            it.cp = cp;
            it.size = size_now();
            if (!colors.empty()) {
                it.has_color = true;
                it.color = colors.back();
            }
            // Dropping carriage returns makes a CR LF pair a single line break.
            if (cp != U'\r') out.push_back(std::move(it));
        }
        run.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash followed by the letter n counts as a line break, also when rich text is off.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            run += '\n';
            ++i;
            continue;
        }
        if (!rich || s[i] != '<') {
            run += s[i];
            continue;
        }
        size_t j = s.find('>', i);
        if (j == std::string_view::npos) {
            run += s[i];
            continue;
        }
        std::string_view tag = s.substr(i + 1, j - i - 1);
        bool known = true;
        RichItem sprite;
        bool is_sprite = false;
        if (starts_with(tag, "size=")) {
            std::string_view v = unquote(tag.substr(5));
            float n = 0;
            bool pct = !v.empty() && v.back() == '%';
            if (parse_number(pct ? v.substr(0, v.size() - 1) : v, n) && n >= 0) {
                flush();
                // Percentages refer to the base size, not the enclosing tag: with base 20, "50%"
                // gives 10 even inside a size of 40.
                sizes.push_back(pct ? base * n / 100.0f : n);
            } else {
                known = false;
            }
        } else if (tag == "/size") {
            flush();
            // A closing tag with nothing open is swallowed without effect.
            if (!sizes.empty()) sizes.pop_back();
        } else if (starts_with(tag, "color=")) {
            Color c;
            if (parse_color_name(tag.substr(6), c)) {
                flush();
                colors.push_back(c);
            } else {
                known = false;
            }
        } else if (tag == "/color") {
            flush();
            if (!colors.empty()) colors.pop_back();
        } else if (starts_with(tag, "sprite=") || starts_with(tag, "sprite index=")) {
            // Taking what follows the first '=' serves both spellings of the tag.
            is_sprite = parse_int(tag.substr(tag.find('=') + 1), sprite.sprite_index);
            known = is_sprite;
        } else if (starts_with(tag, "sprite name=")) {
            sprite.sprite_name = std::string(unquote(tag.substr(12)));
            is_sprite = known = !sprite.sprite_name.empty();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        } else {
            known = false;
        }
        if (!known) {
            // Only the '<' becomes text and scanning resumes right behind it, so a real tag
            // further on is still found: in "a < <b>" the first '<' is printed and the <b> is
            // consumed.
            run += s[i];
            continue;
        }
        if (is_sprite) {
            flush();
            sprite.kind = RichItem::Kind::sprite;
            sprite.size = size_now();
            if (!colors.empty()) {
                sprite.has_color = true;
                sprite.color = colors.back();
            }
            out.push_back(std::move(sprite));
        }
        // Moves to the '>'; the loop's increment then steps past it.
        i = j;
    }
    flush();
    return out;
}

std::string strip_rich_text(std::string_view text) {
    std::string out;
    // Sizes do not matter here, so the base is arbitrary. Sprites leave nothing behind, and
    // unknown tags survive because the parser returns them as glyphs.
    for (const auto& it : parse_rich_text(text, 1, true)) {
        if (it.kind == RichItem::Kind::glyph) out += utf8_encode(it.cp);
        else if (it.kind == RichItem::Kind::newline) out += '\n';
    }
    return out;
}

namespace {

// A template so that it serves both parsed items and laid-out ones. Sprites are not spaces and so
// belong to words.
template <class Item>
bool is_space(const Item& it) {
    return it.kind == RichItem::Kind::glyph && (it.cp == U' ' || it.cp == U'\t');
}

struct Line {
    std::vector<LaidItem> items;
    float width = 0;         // pen at the end
    float empty_size = 0;    // the size in effect for a line with nothing on it
    bool wrapped = false;    // begun by wrapping, not by a line break
};

// The width without trailing spaces, used for alignment and for the wrap test, so invisible spaces
// do not push centred or right-aligned text aside.
float trimmed_width(const Line& l) {
    size_t n = l.items.size();
    while (n > 0 && is_space(l.items[n - 1])) --n;
    return n == 0 ? 0 : l.items[n - 1].pen.x + l.items[n - 1].advance;
}

}  // namespace

TextLayout layout_text(const Font& font, const std::vector<RichItem>& items, const TextSettings& s,
                       const std::function<float(const LaidItem&)>& sprite_aspect) {
    TextLayout out;
    const float max_w = s.rect.size().x;
    // A rectangle without width turns wrapping off; otherwise each item would land on its own
    // line.
    const bool wrap = s.wrap && max_w > 0;
    std::vector<Line> lines(1);
    // There is at least one line even for empty text, so the end pen and the bounds are set in
    // that case too.
    lines[0].empty_size = items.empty() ? 0 : items[0].size;

    // Measures one item at the pen; kerning pairs with the previous glyph.
    auto measure = [&](LaidItem& li, char32_t prev) {
        if (li.kind == RichItem::Kind::sprite) {
            // Without a callback, or when it gives nothing positive, a sprite is laid out as a
            // square.
            float a = sprite_aspect ? sprite_aspect(li) : 1.0f;
            li.advance = li.size * (a > 0 ? a : 1.0f);
            return 0.0f;
        }
        const Font::Glyph& g = font.glyph(li.cp);
        li.advance = g.advance * li.size;
        return prev ? font.kerning(prev, li.cp, li.size) : 0.0f;
    };

    // Words (non-space runs) are placed whole; spaces ride on the line they end.
    size_t i = 0;
    while (i < items.size()) {
        const RichItem& it = items[i];
        if (it.kind == RichItem::Kind::newline) {
            lines.emplace_back();
            lines.back().empty_size = it.size;
            ++i;
            continue;
        }
        // Finds the run of items from i that are all spaces or all non-spaces, ending at a line
        // break. A sprite next to letters is part of their word.
        size_t j = i;
        bool space = is_space(it);
        while (j < items.size() && items[j].kind != RichItem::Kind::newline && is_space(items[j]) == space) ++j;
        // Lay the run out from 0 to know its width.
        std::vector<LaidItem> word;
        float pen = 0;
        char32_t prev = 0;
        for (size_t k = i; k < j; ++k) {
            LaidItem li;
            li.kind = items[k].kind;
            li.cp = items[k].cp;
            li.sprite_index = items[k].sprite_index;
            li.sprite_name = items[k].sprite_name;
            li.size = items[k].size;
            li.has_color = items[k].has_color;
            li.color = items[k].color;
            // Kerning shifts this item before its pen is stored, the advance moves the pen after
            // it.
            pen += measure(li, prev);
            li.pen = {pen, 0};
            pen += li.advance;
            // A sprite resets the pair, so the glyph behind it gets no kerning.
            prev = li.kind == RichItem::Kind::glyph ? li.cp : 0;
            word.push_back(std::move(li));
        }
        Line* line = &lines.back();
        auto wrap_line = [&](float size) {
            lines.emplace_back();
            // emplace_back may move the vector's storage, so the pointer has to be taken again.
            line = &lines.back();
            line->empty_size = size;
            line->wrapped = true;
        };
        if (space) {
            if (!(line->wrapped && line->items.empty()))  // a wrapped line starts at its first word
                for (auto& li : word) {
                    li.pen.x += line->width;
                    line->items.push_back(li);
                }
        } else {
            // With 100 available, a line at 80 and a word of 30 wrap. A line that is empty or
            // holds only spaces keeps the word, as a fresh line would gain little; the loop below
            // breaks it if it is too long.
            if (wrap && trimmed_width(*line) > 0 && line->width + pen > max_w) wrap_line(it.size);
            float base = line->width, offset = 0;
            for (auto& li : word) {
                float x = base + li.pen.x - offset;
                // The x > 0 test lets an item wider than the rectangle stand at the start of a
                // line instead of leaving an empty line before it.
                if (wrap && x > 0 && x + li.advance > max_w) {
                    // A word longer than the line breaks where it runs out.
                    wrap_line(li.size);
                    base = 0;
                    // Later items of the word are measured from the break: if it falls at word
                    // position 120, the item at 130 lands at x = 10.
                    offset = li.pen.x;
                    x = 0;
                }
                li.pen.x = x;
                line->items.push_back(li);
            }
        }
        // This width includes trailing spaces, so the next word starts behind them.
        if (!line->items.empty()) line->width = line->items.back().pen.x + line->items.back().advance;
        i = j;
    }

    // Vertical metrics per line (the block's top at 0), then placement.
    float y = 0, bottom = 0;
    std::vector<float> baselines(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        float asc = 0, desc = 0, skip = 0;
        // A blank line has no items to measure and takes its height from the size noted when it
        // began.
        if (lines[k].items.empty()) {
            float sz = lines[k].empty_size;
            asc = font.ascent(sz), desc = font.descent(sz), skip = font.line_height(sz);
        }
        for (auto& li : lines[k].items) {
            asc = std::max(asc, font.ascent(li.size));
            // Descents lie below the baseline as negative values, hence the minimum.
            desc = std::min(desc, font.descent(li.size));
            skip = std::max(skip, font.line_height(li.size));
        }
        // y grows upward. The first baseline sits one ascent below the top; each later one drops
        // by its own line's height times the spacing. With ascent 16, line height 24, spacing 1
        // and descent -4, two lines have baselines -16 and -40 and a block height of 44.
        y = k == 0 ? -asc : y - skip * s.line_spacing;
        baselines[k] = y;
        bottom = y + desc;
    }
    float height = -bottom;
    std::string_view al = s.alignment;
    float top;
    // The alignment is read as a vertical prefix and a horizontal suffix; anything unrecognised
    // falls back to the top and the left.
    if (starts_with(al, "middle")) top = s.rect.center().y + height * 0.5f;
    else if (starts_with(al, "lower")) top = s.rect.min.y + height;
    else top = s.rect.max.y;
    bool right = al.size() >= 5 && al.substr(al.size() - 5) == "right";
    bool center = al.size() >= 6 && al.substr(al.size() - 6) == "center";

    // The horizontal bounds start inverted so that the first line's edges replace them.
    out.bounds = {{1e30f, top - height}, {-1e30f, top}};
    for (size_t k = 0; k < lines.size(); ++k) {
        float w = trimmed_width(lines[k]);
        float x0 = right ? s.rect.max.x - w : center ? s.rect.center().x - w * 0.5f : s.rect.min.x;
        out.line_widths.push_back(w);
        out.bounds.min.x = std::min(out.bounds.min.x, x0);
        out.bounds.max.x = std::max(out.bounds.max.x, x0 + w);
        for (auto& li : lines[k].items) {
            // Up to here the pen was relative to the line's start; now it becomes a position in
            // the rectangle's space, on the baseline.
            li.pen = {x0 + li.pen.x, top + baselines[k]};
            li.line = int(k);
            out.items.push_back(li);
        }
        if (k + 1 == lines.size()) {
            // The end pen counts trailing spaces, unlike the width used for alignment, and so can
            // lie outside the bounds.
            out.end_pen = {x0 + lines[k].width, top + baselines[k]};
            out.end_size = lines[k].items.empty() ? lines[k].empty_size : lines[k].items.back().size;
        }
    }
    if (out.bounds.min.x > out.bounds.max.x) out.bounds.min.x = out.bounds.max.x = out.end_pen.x;
    return out;
}

}  // namespace engine
