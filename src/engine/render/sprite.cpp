/*
 * Finds a sprite's file by name, works out its size, pivot and border in world units, and later
 * turns the file into RGBA pixels. Lookups go through a process-wide map guarded by one mutex, and
 * a reference keeps the result it was given so that repeated lookups skip the map. Loading does
 * not throw to the caller: a problem is logged and stored in the info, whose `ok` flag
 * rasterize_sprite checks before it opens anything. SVG rasters are sized by the requested density
 * within a cap, while PNGs keep their stored pixels.
 */
#include "engine/render/sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/project.hpp"

namespace engine {

namespace {

std::mutex g_mutex;
// Failed sprites are kept here too, so a bad file is not read and logged again until
// clear_sprite_cache(). The transparent std::less<> allows lookup by string_view without building
// a string.
std::map<std::string, std::shared_ptr<const SpriteInfo>, std::less<>> g_sprites;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The value of attribute `attr` inside the <svg ...> opening tag.
bool svg_attribute(const std::string& text, const char* attr, std::string& out) {
    size_t tag = text.find("<svg");
    if (tag == std::string::npos) return false;
    size_t end = text.find('>', tag);
    std::string head = text.substr(tag, end == std::string::npos ? std::string::npos : end - tag);
    std::string key = std::string(attr) + "=";
    for (size_t p = head.find(key); p != std::string::npos; p = head.find(key, p + 1)) {
        // The name must start the attribute: without this check "width=" would also match inside
        // "stroke-width=".
        if (p > 0 && !std::isspace(static_cast<unsigned char>(head[p - 1]))) continue;
        size_t q = p + key.size();
        if (q >= head.size() || (head[q] != '"' && head[q] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may occur
        // inside.
        size_t close = head.find(head[q], q + 1);
        if (close == std::string::npos) return false;
        out = head.substr(q + 1, close - q - 1);
        return true;
    }
    return false;
}

void read_svg_size(SpriteInfo& s) {
    std::string text = read_text(s.file);
    if (text.find("<svg") == std::string::npos) throw std::runtime_error("no <svg> element");
    std::string vb;
    float w = 0, h = 0;
    if (svg_attribute(text, "viewBox", vb)) {
        // SVG allows commas between the four numbers, but the sscanf pattern below accepts only
        // white space.
        for (auto& c : vb)
            if (c == ',') c = ' ';
        float x = 0, y = 0;
        if (std::sscanf(vb.c_str(), "%f %f %f %f", &x, &y, &w, &h) != 4)
            throw std::runtime_error("viewBox \"" + vb + "\" is not four numbers");
    } else {
        std::string ws, hs;
        if (!svg_attribute(text, "width", ws) || !svg_attribute(text, "height", hs))
            throw std::runtime_error("no viewBox (and no width and height)");
        w = std::strtof(ws.c_str(), nullptr);
        h = std::strtof(hs.c_str(), nullptr);
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0)) throw std::runtime_error("the viewBox has no area");
    // A viewBox of "0 0 200 100" gives 2 x 1 world units; the box's origin is not used.
    s.size = {w / 100.0f, h / 100.0f};
}

// Any fault in the sidecar throws, which makes load_info mark the whole sprite as not ok. The
// border stays in source units here, because the scale is known only once all keys are read;
// load_info divides it afterwards.
void read_sidecar(SpriteInfo& s, const std::string& path, float& png_ppu) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(read_text(path));
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": not JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(path + ": expected an object");
    auto numbers = [&](const char* key, size_t n, float* out) {
        const auto& a = j[key];
        if (!a.is_array() || a.size() != n) throw std::runtime_error(path + ": /" + key + ": expected " + std::to_string(n) + " numbers");
        for (size_t i = 0; i < n; ++i) {
            if (!a[i].is_number()) throw std::runtime_error(path + ": /" + key + ": expected numbers");
            out[i] = a[i].get<float>();
        }
    };
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "pivot") {
            float p[2];
            numbers("pivot", 2, p);
            s.pivot = {p[0], p[1]};
        } else if (k == "border") {
            float b[4];
            numbers("border", 4, b);
            s.border = {b[0], b[1], b[2], b[3]};
        } else if (k == "pixels_per_unit") {
            if (!it.value().is_number() || it.value().get<float>() <= 0)
                throw std::runtime_error(path + ": /pixels_per_unit: expected a positive number");
            png_ppu = it.value().get<float>();
        } else if (k.empty() || k[0] != '_') {
            throw std::runtime_error(path + ": /" + k + ": unknown key");
        }
    }
}

std::shared_ptr<const SpriteInfo> load_info(std::string_view name) {
    namespace fs = std::filesystem;
    auto s = std::make_shared<SpriteInfo>();
    s->name = std::string(name);
    std::string base = assets_dir() + "/sprites/" + std::string(name);
    std::error_code ec;
    try {
        if (name.empty()) throw std::runtime_error("no sprite name");
        // SVG wins when both files exist. The error_code overload reports a failed file query as
        // "not a file" instead of throwing.
        if (fs::is_regular_file(base + ".svg", ec)) {
            s->file = base + ".svg";
            s->svg = true;
        } else if (fs::is_regular_file(base + ".png", ec)) {
            s->file = base + ".png";
            s->svg = false;
        } else {
            throw std::runtime_error(base + ".svg: no such sprite (nor .png)");
        }
        float png_ppu = 100;
        if (fs::is_regular_file(base + ".json", ec)) read_sidecar(*s, base + ".json", png_ppu);
        float unit = 100;  // source units per world unit
        if (s->svg) {
            read_svg_size(*s);
        } else {
            // The picture is decoded just for its dimensions and freed at once; rasterize_sprite
            // reads the file again for the pixels.
            SDL_Surface* img = IMG_Load(s->file.c_str());
            if (!img) throw std::runtime_error(std::string("cannot read: ") + IMG_GetError());
            s->size = {float(img->w) / png_ppu, float(img->h) / png_ppu};
            SDL_FreeSurface(img);
            unit = png_ppu;
        }
        // A PNG border of 20 pixels at 50 pixels per unit becomes 0.4 world units.
        s->border /= unit;
        s->ok = true;
    } catch (const std::exception& e) {
        s->error = e.what();
        std::string msg = e.what();
        // Puts the file in front unless the message already starts with it or names the sidecar.
        if (!s->file.empty() && msg.rfind(s->file, 0) != 0 && msg.find(".json:") == std::string::npos)
            msg = s->file + ": " + msg;
        log::error("sprite '" + std::string(name) + "': " + msg);
        // A failure after the size was read must still leave the documented 1 x 1.
        s->size = {1, 1};
    }
    return s;
}

}  // namespace

std::shared_ptr<const SpriteInfo> find_sprite(std::string_view name) {
    // Held during the load as well, so two threads asking for the same new name load and log it
    // once; other lookups wait meanwhile.
    std::lock_guard lock(g_mutex);
    if (auto it = g_sprites.find(name); it != g_sprites.end()) return it->second;
    auto s = load_info(name);
    g_sprites.emplace(std::string(name), s);
    return s;
}

const SpriteInfo* sprite_info(const SpriteRef& ref) {
    // The name is checked too: game code may rename a reference in place.
    if (ref.cache && static_cast<const SpriteInfo*>(ref.cache.get())->name == ref.name)
        return static_cast<const SpriteInfo*>(ref.cache.get());
    auto s = find_sprite(ref.name);
    // The reference now shares ownership, so the returned pointer stays valid after
    // clear_sprite_cache() for as long as this cache entry is kept. The cast only fits the type of
    // the cache field; readers cast back to const.
    ref.cache = std::const_pointer_cast<SpriteInfo>(s);
    return s.get();
}

void clear_sprite_cache() {
    std::lock_guard lock(g_mutex);
    g_sprites.clear();
}

std::pair<int, int> sprite_raster_size(const SpriteInfo& s, float ppu, bool* capped) {
    // Doubles keep the products of huge sizes from overflowing before the cap is applied.
    double w = std::max(1.0, std::round(double(s.size.x) * ppu));
    double h = std::max(1.0, std::round(double(s.size.y) * ppu));
    bool over = w * h > double(kMaxSpritePixels) || w > kMaxSpriteSide || h > kMaxSpriteSide;
    if (over) {
        // The smallest factor meets all three limits and keeps the proportions. 200 x 100 units at
        // 100 per unit ask for 20000 x 10000 pixels; the area factor 0.4096 is below the side
        // factor 0.8192, so the raster is about 8192 x 4096.
        double k = std::min({std::sqrt(double(kMaxSpritePixels) / (w * h)), kMaxSpriteSide / w, kMaxSpriteSide / h});
        w = std::max(1.0, std::floor(w * k));
        h = std::max(1.0, std::floor(h * k));
    }
    if (capped) *capped = over;
    return {int(w), int(h)};
}

SDL_Surface* rasterize_sprite(const SpriteInfo& s, float ppu) {
    if (!s.ok) return nullptr;
    SDL_Surface* raw = nullptr;
    if (s.svg) {
        SDL_RWops* rw = SDL_RWFromFile(s.file.c_str(), "rb");
        if (!rw) {
            log::error(s.file + ": cannot open");
            return nullptr;
        }
        bool capped = false;
        auto [w, h] = sprite_raster_size(s, ppu, &capped);
        if (capped) {
            static std::mutex told_mu;
            // Remembers names across calls so the cap is reported once per sprite; it has its own
            // mutex because several threads may rasterise together.
            static std::set<std::string> told;
            std::lock_guard lock(told_mu);
            if (told.insert(s.name).second) {
                char asked[64];
                std::snprintf(asked, sizeof asked, "%.0f x %.0f", double(s.size.x) * ppu, double(s.size.y) * ppu);
                log::error("sprite '" + s.name + "': " + asked + " pixels is over the raster cap of " +
                           std::to_string(kMaxSpritePixels) + " pixels (" + std::to_string(kMaxSpriteSide) +
                           " a side); drawn from " + std::to_string(w) + " x " + std::to_string(h));
            }
        }
        raw = IMG_LoadSizedSVG_RW(rw, w, h);
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(rw);
    } else {
        raw = IMG_Load(s.file.c_str());
    }
    if (!raw) {
        log::error(s.file + ": cannot rasterise: " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means bytes in R, G, B, A order on either endianness, which code reading four bytes
    // per pixel relies on.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return out;
}

}  // namespace engine
