#pragma once
// Shows the next of `obrazky` in turn when it first becomes active. The turn
// is shared by every such component and runs on across levels, so props of
// one kind differ from each other wherever they stand.
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"

class sprite_poradie : public engine::Component {
public:
    bool podla_levelky = false;  // keep the scene's sprite
    std::vector<engine::SpriteRef> obrazky;

    static int poradie;  // the last index shown, shared; -1 before the first

    void start() override;
};
