#pragma once
// The mouse cursor: the system's arrow, or an image with a hot spot (the
// menus' hand over buttons).
//
// The image is a sprite by name (assets/sprites/NAME.svg or .png) or
// assets/textures/NAME.png; the hot spot is in its pixels (SVG units) from the
// top-left corner. An SVG is drawn for a 1080-pixel-high screen and scaled
// with the game's screen height, hot spot included. The state is kept even without a
// window (headless runs, tests), so it can be asked for. A missing image is
// logged once and leaves the system cursor showing.
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/color.hpp"

namespace engine::cursor {

enum class Mode {
    automatic,       // a hardware cursor where the platform has one
    force_software,  // the platform's cursor too: every target has one (kept for the settings)
};

struct State {
    std::string texture;  // empty: the system cursor
    Vec2 hot_spot{0, 0};
    Mode mode = Mode::automatic;
    bool system() const { return texture.empty(); }
};

void set(const TextureRef& texture, Vec2 hot_spot, Mode mode = Mode::automatic);
// The system cursor.
void reset(Mode mode = Mode::automatic);
const State& state();

}  // namespace engine::cursor
