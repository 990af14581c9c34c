/*
 * Picks the rectangle the window opens at and stores it for the next run. On opening, a centred
 * default is overridden by whatever the store holds, and the result passes through the fitting
 * step before SDL sees it, so stale coordinates are corrected at opening rather than when saved.
 */
#include "engine/app/window_place.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/key_value_store.hpp"

namespace engine {

WindowRect fit_window(const WindowRect& wanted, const std::vector<WindowRect>& displays) {
    if (displays.empty()) return wanted;
    const int cx = wanted.x + wanted.w / 2, cy = wanted.y + wanted.h / 2;
    auto overlap = [&](const WindowRect& d) {
        // Both extents must be positive: two negative gaps would multiply into a false overlap.
        // The long long type keeps the area from overflowing int.
        long long ow = std::min(wanted.x + wanted.w, d.x + d.w) - std::max(wanted.x, d.x);
        long long oh = std::min(wanted.y + wanted.h, d.y + d.h) - std::max(wanted.y, d.y);
        return ow > 0 && oh > 0 ? ow * oh : 0;
    };
    // The display under its centre, else the one it covers most, else the first.
    const WindowRect* on = &displays.front();
    long long best = 0;
    for (const WindowRect& d : displays) {
        if (cx >= d.x && cx < d.x + d.w && cy >= d.y && cy < d.y + d.h) {
            on = &d;
            break;
        }
        // The strict comparison keeps the earlier display on a tie, and the first one when nothing
        // overlaps.
        if (overlap(d) > best) best = overlap(d), on = &d;
    }
    WindowRect r = wanted;
    // Size is settled before position, because the position limits depend on it: on a lone
    // 1920-wide display at 0, a 1280-wide window at x 1500 moves to 640.
    r.w = std::clamp(r.w, 16, std::max(on->w, 16));
    r.h = std::clamp(r.h, 16, std::max(on->h, 16));
    r.x = std::clamp(r.x, on->x, on->x + on->w - r.w);
    r.y = std::clamp(r.y, on->y, on->y + on->h - r.h);
    return r;
}

namespace {

std::vector<WindowRect> usable_displays() {
    std::vector<WindowRect> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        // A display whose bounds cannot be read is skipped, so the list may be empty; fit_window
        // then returns its input unchanged.
        if (SDL_GetDisplayUsableBounds(i, &b) == 0 && b.w > 0 && b.h > 0) out.push_back({b.x, b.y, b.w, b.h});
    }
    return out;
}

}  // namespace

void place_window(SDL_Window* w, const KeyValueStore& store, bool keep_size) {
    if (!w) return;
    WindowRect r;
    SDL_GetWindowSize(w, &r.w, &r.h);
    auto displays = usable_displays();
    // A first run opens centred on the first display.
    const WindowRect first = displays.empty() ? WindowRect{0, 0, r.w, r.h} : displays.front();
    r.x = first.x + (first.w - r.w) / 2;
    r.y = first.y + (first.h - r.h) / 2;
    if (!keep_size && store.has_key("window_width") && store.has_key("window_height")) {
        r.w = store.get_int("window_width", r.w);
        r.h = store.get_int("window_height", r.h);
    }
    if (store.has_key("window_x") && store.has_key("window_y")) {
        r.x = store.get_int("window_x", r.x);
        r.y = store.get_int("window_y", r.y);
    }
    r = fit_window(r, displays);
    SDL_SetWindowSize(w, r.w, r.h);
    SDL_SetWindowPosition(w, r.x, r.y);
    const bool full = store.get_int("window_fullscreen", 0) != 0;
    // Comes after the windowed size and position are set, so leaving full screen has that
    // rectangle to return to.
    if (full) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(w);
    log::info("window: " + std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," +
              std::to_string(r.y) + (full ? ", full screen" : ""));
}

void remember_window(SDL_Window* w, KeyValueStore& store) {
    if (!w) return;
    const Uint32 flags = SDL_GetWindowFlags(w);
    // The desktop full-screen flag includes this bit, so both full-screen modes match.
    const bool full = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    store.set_int("window_fullscreen", full ? 1 : 0);
    // Full screen or minimised, the window's rectangle is not the one to come back to.
    if (full || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    store.set_int("window_x", x);
    store.set_int("window_y", y);
    store.set_int("window_width", width);
    store.set_int("window_height", height);
}

}  // namespace engine
