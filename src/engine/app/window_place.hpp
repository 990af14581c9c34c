#pragma once
// Where the window opens (internal to src/engine/app): it remembers its
// size, position and full screen between runs in the store ("window_x",
// "window_y", "window_width", "window_height", "window_fullscreen"; the size
// and position are the windowed ones, kept while full screen), and it always
// opens inside a display: a remembered place on a display that is gone, or
// too large for the display it is on, is moved and shrunk to fit.
#include <vector>

struct SDL_Window;

namespace engine {

class KeyValueStore;

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The place inside one of `displays` (their usable areas) nearest to
// `wanted`: on the display holding its centre (else the one it overlaps
// most, else the first), no larger
// than it, moved in to lie wholly on it.
WindowRect fit_window(const WindowRect& wanted, const std::vector<WindowRect>& displays);

// Places a hidden window from the store (its size only when `keep_size` is
// false: --size decides otherwise) and shows it.
void place_window(SDL_Window* w, const KeyValueStore& store, bool keep_size);
// Writes the window's place to the store (the caller commits).
void remember_window(SDL_Window* w, KeyValueStore& store);

}  // namespace engine
