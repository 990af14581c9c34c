#pragma once
// Shows one of `obrazky`, drawn by the game's shared random draw, when it
// first becomes active: variety that repeats the same way in every run.
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

class sprite_nahoda : public engine::Component {
public:
    std::vector<engine::SpriteRef> obrazky;

    void start() override;

    // Puts the sprite on the object's sprite renderer (or its UI image).
    static void ukaz(engine::Object& o, const engine::SpriteRef& s);
};
