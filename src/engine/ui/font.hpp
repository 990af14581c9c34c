#pragma once
// Fonts and the glyph atlas.
//
// A font name is "" (the game's font), a font file's name without its
// extension ("DejaVuSans-Bold") or a path to a .ttf / .otf file. Files are
// looked up in assets/fonts/, then in the system's font folders
// (/usr/share/fonts, /usr/local/share/fonts, ~/.local/share/fonts, searched
// once at first use). The game's font is, in this order: REXDAYS_FONT in the
// environment (a name or a path), the project setting "ui": {"font": NAME} in
// assets/project.json, Debian's "DejaVuSans-Bold" (fonts-dejavu-core), or the
// first font file found; a font named by REXDAYS_FONT or the setting that
// is not found is logged as an error and the next choice is taken. A missing
// font is logged once and its text is not
// drawn (layout still works with stand-in metrics).
//
// Metrics are linear in the size: "size" is units (canvas units, world units)
// per em, so layout never depends on the output resolution and a replay lays
// text out the same at any window size. Glyph bitmaps are rendered by SDL2_ttf
// at the pixel size the text is drawn at (rounded to a few steps) and packed
// into atlas pages, so text is crisp on any screen. Everything here runs on
// the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/ui/rect_transform.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    // Per em (size 1); y up from the baseline.
    struct Glyph {
        bool present = false;  // the font has it (else a stand-in box is drawn)
        float advance = 0.5f;
        Vec2 min{0, 0}, max{0, 0};
    };

    // Never null; a font that could not be found is !ok().
    static std::shared_ptr<Font> find(std::string_view name);
    // The file the game's font comes from ("" when there is none).
    static std::string default_path();
    // Forgets loaded fonts and the font folders' listing (tests).
    static void clear_cache();
    ~Font();

    bool ok() const { return ref_ != nullptr; }
    const std::string& path() const { return path_; }
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative
    float line_height(float size) const { return line_skip_ * size; }
    const Glyph& glyph(char32_t cp) const;
    float kerning(char32_t prev, char32_t cp, float size) const;

    // A face at `px` pixels per em, for rasterising (owned by the font).
    TTF_Font* face(int px) const;
    int id() const { return id_; }

private:
    Font() = default;
    std::string path_;
    int id_ = 0;
    TTF_Font* ref_ = nullptr;  // at kRefPx, unhinted: the metrics
    float ascent_ = 0.8f, descent_ = -0.2f, line_skip_ = 1.2f;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::map<int, TTF_Font*> faces_;
};

// A glyph's bitmap in the atlas.
struct AtlasGlyph {
    bool ok = false;        // false: blank (a space) or not renderable
    int page = 0;
    UiRect uv;              // 0..1 across the page; v = 0 at the page's top row
    Vec2 offset{0, 0};      // bitmap's bottom-left from the pen, pixels, y up
    Vec2 size{0, 0};        // bitmap, pixels
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    struct Page {
        std::vector<uint8_t> rgba;  // straight alpha: white, the coverage in alpha; rows top to bottom
        uint64_t version = 0;       // grows whenever pixels were added
        int shelf_x = 0, shelf_y = 0, shelf_h = 0;
    };

    static GlyphAtlas& instance();
    // The pixel size a text drawn at `wanted` pixels per em uses.
    static int pixel_size(float wanted);
    const AtlasGlyph& glyph(const Font& f, int px, char32_t cp);
    int page_count() const { return int(pages_.size()); }
    const Page& page(int i) const { return pages_[size_t(i)]; }
    // Drops every page (tests; a renderer then uploads afresh).
    void clear();
    uint64_t generation() const { return generation_; }

private:
    bool place(int w, int h, int& page, int& x, int& y);
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t generation_ = 1;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string utf8_decode(std::string_view s);
std::string utf8_encode(char32_t cp);

}  // namespace engine
