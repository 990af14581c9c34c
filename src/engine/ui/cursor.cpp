#include "engine/ui/cursor.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.hpp"
#include "engine/core/project.hpp"

namespace engine::cursor {

namespace {
State g_state;
std::map<std::string, SDL_Cursor*> g_cursors;  // by "name|x|y"; kept for the run

std::string image_file(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* f : {"sprites/%.svg", "sprites/%.png", "textures/%.png", "textures/%.svg"}) {
        std::string rel = f;
        rel.replace(rel.find('%'), 1, name);
        fs::path p = fs::path(assets_dir()) / rel;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

void apply() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (g_state.system()) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    std::string key = g_state.texture + "|" + std::to_string(int(g_state.hot_spot.x)) + "|" +
                      std::to_string(int(g_state.hot_spot.y));
    auto it = g_cursors.find(key);
    if (it == g_cursors.end()) {
        SDL_Cursor* c = nullptr;
        std::string file = image_file(g_state.texture);
        static std::set<std::string> told;
        if (file.empty()) {
            if (told.insert(g_state.texture).second) log::error("cursor image '" + g_state.texture + "' not found");
        } else if (SDL_Surface* s = IMG_Load(file.c_str())) {
            c = SDL_CreateColorCursor(s, int(g_state.hot_spot.x), int(g_state.hot_spot.y));
            if (!c && told.insert(g_state.texture).second)
                log::error("cursor image " + file + ": " + SDL_GetError());
            SDL_FreeSurface(s);
        } else if (told.insert(g_state.texture).second) {
            log::error("cursor image " + file + ": " + IMG_GetError());
        }
        it = g_cursors.emplace(key, c).first;
    }
    SDL_SetCursor(it->second ? it->second : SDL_GetDefaultCursor());
}
}  // namespace

void set(const TextureRef& texture, Vec2 hot_spot, Mode mode) {
    State s;
    s.texture = texture.name;
    s.hot_spot = texture.empty() ? Vec2(0, 0) : hot_spot;
    s.mode = mode;
    bool same = s.texture == g_state.texture && s.hot_spot == g_state.hot_spot && s.mode == g_state.mode;
    g_state = s;
    if (!same) apply();
}

void reset(Mode mode) { set(TextureRef(), {0, 0}, mode); }

const State& state() { return g_state; }

}  // namespace engine::cursor
