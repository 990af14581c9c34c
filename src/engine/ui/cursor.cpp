/*
 * Keeps the wanted cursor as state and turns it into an SDL cursor. set() stores the request and,
 * when it differs from the last one, calls apply(), which finds the image, scales an SVG and its
 * hot spot, and reuses or builds the cursor. A missing or unreadable image shows the system's
 * default cursor instead, with one log line per image name.
 */
#include "engine/ui/cursor.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"

namespace engine::cursor {

namespace {
State g_state;
// A null entry marks an image that could not be made into a cursor, so it is not tried again.
std::map<std::string, SDL_Cursor*> g_cursors;  // by file, scale and hot spot; kept for the run

std::string image_file(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The first existing file wins, so a sprite hides a texture of the same name.
    for (const char* f : {"sprites/%.svg", "sprites/%.png", "textures/%.png", "textures/%.svg"}) {
        std::string rel = f;
        rel.replace(rel.find('%'), 1, name);
        fs::path p = fs::path(assets_dir()) / rel;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// Cursor art is drawn for a 1080-pixel-high screen; it is rasterised at the
// game's screen height (never below 40 % of its size) so it stays in scale.
float cursor_scale() {
    const Engine* e = Engine::current();
    float h = e ? float(e->config().screen_height) : 1080.0f;
    return std::max(0.4f, h / 1080.0f);
}

bool is_svg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

// An SVG at `scale` times its own size; other images as stored.
SDL_Surface* load_image(const std::string& file, float scale) {
    if (!is_svg(file)) return IMG_Load(file.c_str());
    // This first load only serves to learn the SVG's own size; the file is then rasterised afresh
    // at the scaled size, which keeps its edges sharp.
    SDL_Surface* native = IMG_Load(file.c_str());
    if (!native) return nullptr;
    int w = std::max(1, int(std::lround(native->w * scale))), h = std::max(1, int(std::lround(native->h * scale)));
    SDL_FreeSurface(native);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

void apply() {
    // Without SDL's video there is no cursor to change; set() has already stored the state.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (g_state.system()) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    static std::set<std::string> told;
    std::string file = image_file(g_state.texture);
    if (file.empty()) {
        if (told.insert(g_state.texture).second) log::error("cursor image '" + g_state.texture + "' not found");
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    float k = is_svg(file) ? cursor_scale() : 1.0f;
    // On a 720-pixel-high screen k is about 0.667 for an SVG, so a hot spot at 10 becomes 6 after
    // truncation.
    int hx = int(g_state.hot_spot.x * k), hy = int(g_state.hot_spot.y * k);
    std::string key = file + "|" + std::to_string(int(k * 1000)) + "|" + std::to_string(hx) + "|" + std::to_string(hy);
    auto it = g_cursors.find(key);
    if (it == g_cursors.end()) {
        SDL_Cursor* c = nullptr;
        if (SDL_Surface* s = load_image(file, k)) {
            c = SDL_CreateColorCursor(s, hx, hy);
            if (!c && told.insert(g_state.texture).second) log::error("cursor image " + file + ": " + SDL_GetError());
            SDL_FreeSurface(s);
        } else if (told.insert(g_state.texture).second) {
            log::error("cursor image " + file + ": " + IMG_GetError());
        }
        it = g_cursors.emplace(key, c).first;
    }
    // SDL_SetCursor(nullptr) would only redraw the current cursor, so a failed image has to name
    // the default one.
    SDL_SetCursor(it->second ? it->second : SDL_GetDefaultCursor());
}
}  // namespace

void set(const TextureRef& texture, Vec2 hot_spot, Mode mode) {
    State s;
    s.texture = texture.name;
    // Zeroing the hot spot lets two requests for the system cursor compare equal whatever was
    // passed.
    s.hot_spot = texture.empty() ? Vec2(0, 0) : hot_spot;
    s.mode = mode;
    bool same = s.texture == g_state.texture && s.hot_spot == g_state.hot_spot && s.mode == g_state.mode;
    // apply() reads g_state, so the assignment must come first.
    g_state = s;
    if (!same) apply();
}

void reset(Mode mode) { set(TextureRef(), {0, 0}, mode); }

const State& state() { return g_state; }

}  // namespace engine::cursor
