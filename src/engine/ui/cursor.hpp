#pragma once
// The mouse cursor: the system's arrow, or an image with a hot spot (the
// menus' hand over buttons).
//
// The image is a sprite by name (assets/sprites/NAME.svg or .png, drawn at its
// own size: 1 SVG unit = 1 pixel) or assets/textures/NAME.png; the hot spot is
// in its pixels from the top-left corner. The state is kept even without a
// window (headless runs, tests), so it can be asked for. A missing image is
// logged once and leaves the system cursor showing.
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/color.hpp"

namespace engine::cursor {

enum class Mode {
    automatic,       // a hardware cursor where the platform has one
    force_software,  // drawn by the game (for now drawn as the hardware cursor)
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
