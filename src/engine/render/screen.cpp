/*
 * Answers game code's questions about the screen from the running engine, SDL and the project
 * settings, with file-level variables holding what was last asked for or read, so the getters
 * still return a value when no engine or window exists.
 */
#include "engine/render/screen.hpp"

#include <SDL.h>

#include "engine/app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/project.hpp"

namespace engine::screen {

namespace {
bool g_fullscreen = false;
int g_halt = -1;  // -1: not read from the project yet
int g_recorded_touch = -1;
}  // namespace

int width() { return Engine::current() ? Engine::get().config().screen_width : 0; }
int height() { return Engine::current() ? Engine::get().config().screen_height : 0; }

bool fullscreen() {
    // With a window its actual flags decide, not the remembered request.
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so the test matches
    // both kinds of full screen.
    if (SDL_Window* w = app_window()) return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    return g_fullscreen;
}

void set_fullscreen(bool on) {
    g_fullscreen = on;
    if (SDL_Window* w = app_window()) SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void toggle_fullscreen() { set_fullscreen(!fullscreen()); }

void set_keep_awake(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool halt_when_unfocused() {
    if (g_halt < 0) {
        const auto& raw = project().raw;
        // Set before the lookup, so a missing or non-boolean setting leaves halting on and the
        // project is consulted once. An earlier set_halt_when_unfocused() makes g_halt
        // non-negative and skips the read.
        g_halt = 1;
        if (raw.is_object() && raw.contains("window") && raw["window"].is_object()) {
            const auto& w = raw["window"];
            if (w.contains("halt_when_unfocused") && w["halt_when_unfocused"].is_boolean())
                g_halt = w["halt_when_unfocused"].get<bool>() ? 1 : 0;
        }
    }
    return g_halt == 1;
}

void set_halt_when_unfocused(bool on) { g_halt = on ? 1 : 0; }

void set_recorded_touch_screen(int v) { g_recorded_touch = v; }

bool has_touch_screen() {
    if (g_recorded_touch >= 0) return g_recorded_touch == 1;
    if (Engine::current() && Engine::get().config().touch) return true;
    return app_window() && SDL_GetNumTouchDevices() > 0;
}

}  // namespace engine::screen
