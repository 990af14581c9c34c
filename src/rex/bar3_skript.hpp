#pragma once
// A HUD bar: the rex's life, its weapon bars and a boss's life. The filled
// part, the child "vrch", is as wide as `hodnota` says on a scale of 100,
// its height kept; values outside 0..100 show an empty or a full bar.
// Whoever owns the value writes `hodnota`; the width follows at the next
// physics step.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class bar3_skript : public engine::Component {
public:
    float hodnota = 100;                 // shown value, 0..100
    engine::ObjRef zaklad;               // the filled part "vrch"
    engine::Vec2 original_size{0, 0};    // its UI size at start

    void start() override;
    void fixed_update() override;
};
