#pragma once
// Breakable wood (crates, wooden barrels, furniture): own shots take life
// from it, and at none left it breaks. Breaking here only hides the whole
// piece and lets shots through; the splinters, the points and the dust
// come with the mechanisms.
#include "engine/core/component.hpp"

class rozbitie : public engine::Component {
public:
    float zivot = 100;       // life; each own shot takes 20
    bool rozbite = false;    // broken

    // The wood breaks: its sprite and its collider go off.
    void rozbitie_dreva();
};
