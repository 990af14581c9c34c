/*
 * Turns font names into opened SDL_ttf fonts, hands out glyph metrics per em, and packs rasterised
 * glyphs into shared atlas pages. Font::find resolves a name through the assets and then the
 * system folders, and keeps the result in one process-wide library, failures included. Metrics
 * come from a single large reference face, while bitmaps come from separate faces opened per pixel
 * size, so layout and drawing do not affect each other. GlyphAtlas::glyph asks the font for such a
 * face, trims the bitmap and copies it to a spot found by place. The caches fill on first use and
 * have no locking, and Font::clear_cache empties the library and the atlas together.
 */
#include "engine/ui/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/project.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {

// A face opened at 256 has an em of 256 pixels, so dividing a metric by this gives per-em units:
// an advance of 128 becomes 0.5, which is 14 units at size 28.
constexpr int kRefPx = 256;  // metrics are read at this size and scaled

// Starts SDL_ttf on demand. A failed start is tried again on the next call, but the error is
// logged once.
bool ensure_ttf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool told = false;
        if (!told) log::error(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
        told = true;
        return false;
    }
    return true;
}

bool is_font_file(const fs::path& p) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e == ".ttf" || e == ".otf";
}

struct Library {
    bool scanned = false;
    // System fonts only; files in the assets folder are looked up directly and never enter this
    // map.
    std::map<std::string, std::string> by_stem;  // system fonts: file stem -> path (first found)
    // The last resort of Font::default_path, empty when the scan found no font.
    std::string first;
    // Keyed by the name as requested, so "" and the name it resolves to are separate entries. The
    // transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded;
    // Not reset by clear_cache, so a font loaded later cannot share an atlas key with one still
    // held from before.
    int next_id = 1;
};

Library& lib() {
    static Library l;
    return l;
}

void scan_system_fonts() {
    Library& l = lib();
    if (l.scanned) return;
    // Set before the walk, so a scan that finds nothing is not repeated until clear_cache.
    l.scanned = true;
    std::vector<fs::path> dirs{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) dirs.push_back(fs::path(home) / ".local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        if (!fs::is_directory(d, ec)) continue;
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(d, fs::directory_options::skip_permission_denied, ec), end;
             it != end; it.increment(ec)) {
            // A directory error ends the walk of this tree; the files gathered so far are still
            // used.
            if (ec) break;
            if (it->is_regular_file(ec) && is_font_file(it->path())) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());  // the same first font on every run
        for (const auto& f : files) {
            // emplace keeps an existing entry, so for equal stems the earlier folder wins, then
            // the lower path in sort order.
            l.by_stem.emplace(f.stem().string(), f.string());
            if (l.first.empty()) l.first = f.string();
        }
    }
}

// A name with a slash or a font extension is treated as a file: tried as given, then under
// assets/fonts, never among the system fonts. Other names try assets first, .ttf before .otf, so a
// game font hides a system font with the same stem and avoids the scan. Returns an empty string
// when nothing matches.
std::string resolve_path(const std::string& name) {
    std::error_code ec;
    if (name.find('/') != std::string::npos || is_font_file(name)) {
        if (fs::is_regular_file(name, ec)) return name;
        fs::path in_assets = fs::path(assets_dir()) / "fonts" / name;
        if (fs::is_regular_file(in_assets, ec)) return in_assets.string();
        return {};
    }
    for (const char* ext : {".ttf", ".otf"}) {
        fs::path p = fs::path(assets_dir()) / "fonts" / (name + ext);
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    scan_system_fonts();
    auto it = lib().by_stem.find(name);
    return it == lib().by_stem.end() ? std::string() : it->second;
}

// The game's font, in the order the choice is made: (name, who named it).
std::vector<std::pair<std::string, std::string>> default_font_names() {
    std::vector<std::pair<std::string, std::string>> out;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("REXDAYS_FONT"); env && *env) out.emplace_back(env, "REXDAYS_FONT");
    try {
        const auto& raw = project().raw;
        if (raw.contains("ui") && raw["ui"].is_object() && raw["ui"].contains("font") && raw["ui"]["font"].is_string())
            out.emplace_back(raw["ui"]["font"].get<std::string>(), "the project setting ui.font");
    } catch (const std::exception&) {
    }
    // The empty second field marks a built-in choice, whose absence default_path does not log.
    out.emplace_back("DejaVuSans-Bold", "");
    return out;
}

std::string default_font_name() { return default_font_names().front().first; }

}  // namespace

std::string Font::default_path() {
    // A font named on purpose that cannot be found is an error, not a quiet
    // change of the game's look: it is logged, and the next choice is taken.
    for (const auto& [name, by] : default_font_names()) {
        std::string p = resolve_path(name);
        if (!p.empty()) return p;
        if (!by.empty())
            log::error("font '" + name + "' named by " + by +
                       " not found in assets/fonts or the system's font folders; using the next choice");
    }
    scan_system_fonts();
    // Still empty when the machine has no fonts; find then reports the failure.
    return lib().first;
}

std::shared_ptr<Font> Font::find(std::string_view name) {
    Library& l = lib();
    auto it = l.loaded.find(name);
    if (it != l.loaded.end()) return it->second;
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<Font> f(new Font());
    f->id_ = l.next_id++;
    f->path_ = name.empty() ? default_path() : resolve_path(std::string(name));
    if (f->path_.empty()) {
        log::error("font '" + (name.empty() ? default_font_name() : std::string(name)) +
                   "' not found in assets/fonts or the system's font folders (install fonts-dejavu-core, or set "
                   "REXDAYS_FONT)");
    } else if (ensure_ttf()) {
        f->ref_ = TTF_OpenFont(f->path_.c_str(), kRefPx);
        if (!f->ref_) {
            log::error("font " + f->path_ + ": " + TTF_GetError());
        } else {
            // Hinting would snap outlines to the 256-pixel grid, and metrics scaled to other sizes
            // would carry that distortion.
            TTF_SetFontHinting(f->ref_, TTF_HINTING_NONE);
            TTF_SetFontKerning(f->ref_, 1);
            f->ascent_ = float(TTF_FontAscent(f->ref_)) / kRefPx;
            f->descent_ = float(TTF_FontDescent(f->ref_)) / kRefPx;
            f->line_skip_ = float(TTF_FontLineSkip(f->ref_)) / kRefPx;
        }
    }
    // Stored even when loading failed, so a missing font gives the same !ok() object on later
    // calls without another search or log line.
    l.loaded.emplace(std::string(name), f);
    return f;
}

void Font::clear_cache() {
    Library& l = lib();
    // Fonts that callers still hold stay alive through their shared_ptr; the next find for that
    // name makes a new object with a new id.
    l.loaded.clear();
    l.by_stem.clear();
    l.first.clear();
    l.scanned = false;
    GlyphAtlas::instance().clear();
}

Font::~Font() {
    for (auto& [px, face] : faces_) TTF_CloseFont(face);
    if (ref_) TTF_CloseFont(ref_);
}

// A code point the font lacks is cached as well, with the default advance of 0.5 em. The returned
// reference outlives later insertions, because unordered_map does not move its elements.
const Font::Glyph& Font::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (ref_ && TTF_GlyphIsProvided32(ref_, Uint32(cp))) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(ref_, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) {
            g.present = true;
            g.advance = float(adv) / kRefPx;
            g.min = {float(minx) / kRefPx, float(miny) / kRefPx};
            g.max = {float(maxx) / kRefPx, float(maxy) / kRefPx};
        }
    }
    return glyphs_.emplace(cp, g).first->second;
}

float Font::kerning(char32_t prev, char32_t cp, float size) const {
    // A prev of 0 means there is no character before this one, so there is no pair to kern.
    if (!ref_ || !prev) return 0;
    int k = TTF_GetFontKerningSizeGlyphs32(ref_, Uint32(prev), Uint32(cp));
    return float(k) / kRefPx * size;
}

TTF_Font* Font::face(int px) const {
    if (!ref_) return nullptr;
    auto it = faces_.find(px);
    if (it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    // Light hinting affects bitmaps alone; layout reads its metrics from ref_.
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null, so this size is not tried again.
    faces_[px] = f;
    return f;
}

// ---- atlas -----------------------------------------------------------------

GlyphAtlas& GlyphAtlas::instance() {
    static GlyphAtlas a;
    return a;
}

// Rounds to the nearest step, coarser for larger text, so smoothly scaled text reuses bitmaps
// instead of filling the atlas. 33 has step 2 and gives (33 + 1) / 2 * 2 = 34; 70 has step 4 and
// gives 72. Results stay within 4..256.
int GlyphAtlas::pixel_size(float wanted) {
    int px = int(wanted + 0.5f);
    px = std::clamp(px, 4, 256);
    int step = px <= 32 ? 1 : px <= 64 ? 2 : px <= 128 ? 4 : 8;
    return (px + step / 2) / step * step;
}

void GlyphAtlas::clear() {
    pages_.clear();
    glyphs_.clear();
    // New pages count their versions from 0 again, so a version alone cannot tell a new page from
    // a dropped one; the generation can.
    ++generation_;
}

// Packs rectangles left to right on shelves, each as tall as its tallest glyph. Only the last page
// is tried; if it is full, the second try opens a new one, and space left on earlier pages is not
// revisited. Adding a page may move the others in memory, so a Page reference must not be kept
// across this call.
bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    for (int tries = 0; tries < 2; ++tries) {
        if (pages_.empty() || tries == 1) {
            pages_.emplace_back();
            // White everywhere, coverage in alpha: filtering never darkens edges.
            auto& px = pages_.back().rgba;
            px.assign(size_t(kPageSize) * kPageSize * 4, 255);
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
            if (pages_.size() == 9) log::warning("glyph atlas: more than 8 pages of glyphs (many text sizes?)");
        }
        Page& p = pages_.back();
        // With shelf_x at 1000, a glyph 30 wide would end at 1030, past 1024, so it starts a new
        // shelf below the current one.
        if (p.shelf_x + w > kPageSize) {  // next shelf
            p.shelf_y += p.shelf_h;
            p.shelf_x = 0;
            p.shelf_h = 0;
        }
        if (p.shelf_y + h <= kPageSize) {
            page = int(pages_.size()) - 1;
            x = p.shelf_x;
            y = p.shelf_y;
            p.shelf_x += w;
            p.shelf_h = std::max(p.shelf_h, h);
            return true;
        }
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::glyph(const Font& f, int px, char32_t cp) {
    // The code point takes the low 21 bits, the pixel size the 11 above them and the font id the
    // top 32. px must therefore stay below 2048, or it would run into the id.
    uint64_t key = (uint64_t(f.id()) << 32) | (uint64_t(px) << 21) | uint64_t(cp & 0x1fffff);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    TTF_Font* face = f.face(px);
    SDL_Surface* s = face ? TTF_RenderGlyph32_Blended(face, Uint32(cp), SDL_Color{255, 255, 255, 255}) : nullptr;
    // RGBA32 fixes the byte order in memory on any platform, so alpha is at byte 3 of a pixel.
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(face, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv);
        // SDL_ttf draws the pen at column max(0, -minx) and the baseline at
        // the font's ascent, counted from the top row.
        int origin_col = std::max(0, -minx), baseline_row = TTF_FontAscent(face);
        const uint8_t* pix = static_cast<const uint8_t*>(c->pixels);
        // The box starts inside out, so r is still -1 after the scan if no pixel has coverage, as
        // for a space.
        int l = c->w, r = -1, t = c->h, b = -1;
        for (int y = 0; y < c->h; ++y)
            for (int x = 0; x < c->w; ++x)
                if (pix[y * c->pitch + x * 4 + 3]) {
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
                }
        // Ink in columns 2 to 11 gives w = 11 - 2 + 3 = 12: ten inked columns and one clear on
        // either side.
        int w = r - l + 3, h = b - t + 3;  // one clear pixel around, so filtering never bleeds
        int page = 0, x0 = 0, y0 = 0;
        // The r test must come first, since w and h mean nothing for a blank glyph.
        if (r >= 0 && place(w, h, page, x0, y0)) {
            Page& p = pages_[size_t(page)];
            for (int y = t; y <= b; ++y)
                for (int x = l; x <= r; ++x) {
                    uint8_t a = pix[y * c->pitch + x * 4 + 3];
                    uint8_t* d = &p.rgba[(size_t(y0 + 1 + y - t) * kPageSize + size_t(x0 + 1 + x - l)) * 4];
                    d[3] = a;
                }
            // Lets a holder of a copy of this page see that its pixels are out of date.
            ++p.version;
            g.ok = true;
            g.page = page;
            g.uv = {{float(x0) / kPageSize, float(y0) / kPageSize}, {float(x0 + w) / kPageSize, float(y0 + h) / kPageSize}};
            // Both offsets include the clear border. With the baseline at row 20 and the lowest
            // ink in row 24, y is 20 - 26 = -6: five rows below the baseline and one clear.
            g.offset = {float(l - 1 - origin_col), float(baseline_row - (b + 2))};
            g.size = {float(w), float(h)};
        }
    }
    if (c) SDL_FreeSurface(c);
    if (s) SDL_FreeSurface(s);
    // Blank and failed glyphs are cached with ok false, so they are not rasterised again.
    return glyphs_.emplace(key, g).first->second;
}

// ---- UTF-8 -----------------------------------------------------------------

std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, or -1 for a byte that
        // cannot start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        // Also catches a sequence cut off by the end of the text, before the loop reads past it.
        bool bad = n < 0 || i + size_t(n) >= s.size();
        for (int k = 1; !bad && k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (bad) {
            out.push_back(0xFFFD);
            // Skips one byte only, so decoding picks up again at the next valid lead byte. A lone
            // E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(n) + 1;
    }
    return out;
}

// Splits the code point into groups of six bits behind a lead byte that tells the length: U+20AC
// becomes E2 82 AC.
std::string utf8_encode(char32_t cp) {
    std::string o;
    if (cp < 0x80) {
        o += char(cp);
    } else if (cp < 0x800) {
        o += char(0xC0 | (cp >> 6));
        o += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        o += char(0xE0 | (cp >> 12));
        o += char(0x80 | ((cp >> 6) & 0x3f));
        o += char(0x80 | (cp & 0x3f));
    } else {
        o += char(0xF0 | (cp >> 18));
        o += char(0x80 | ((cp >> 12) & 0x3f));
        o += char(0x80 | ((cp >> 6) & 0x3f));
        o += char(0x80 | (cp & 0x3f));
    }
    return o;
}

}  // namespace engine
