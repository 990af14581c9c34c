#pragma once
// The mouse cursor of a scene, on its main camera: the hand over buttons, the
// system arrow elsewhere. `ruka` says the hand shows, i.e. the pointer is over
// a control; the rex reads it and leaves its input alone meanwhile.
#include <string>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class set_cursor : public engine::Component {
public:
    engine::TextureRef cursorTexture = "ui/ruka";  // the hand
    std::string cursorMode = "automatic";          // or "force_software"
    engine::Vec2 hotSpot{0, 0};                    // in the picture's pixels from its top-left
    bool ruka = false;

    void ukaz_ruku();
    void ukaz_sipku();
};
