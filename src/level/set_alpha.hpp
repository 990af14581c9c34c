#pragma once
// Sets an object's transparency when it first becomes active, so a designer
// can place faded or hidden pieces in a scene.
#include "engine/core/component.hpp"

class set_alpha : public engine::Component {
public:
    float alpha = 0;
    bool vratene_deti = true;  // the children take the transparency too

    // A UI image goes fully transparent; otherwise the object (and, with
    // vratene_deti, its children) takes `alpha`, or without it the sprite is
    // switched off.
    void start() override;
};
