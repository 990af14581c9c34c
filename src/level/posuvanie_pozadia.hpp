#pragma once
// Parallax of a background band and the turn of the sun with the rex's
// progress through the level: as the rex goes d units right, the band slides
// `posuv` × d back and the sun turns `rotacia_slnka` × d degrees.
//
// The backgrounds ride with the camera ("pozadie_camera" is its child), so
// the band's x is its place within the camera's view, local to its parent:
// a band with `posuv` 0 stays put in the view, like the sky.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class posuvanie_pozadia : public engine::Component {
public:
    float posuv = 0.05f;         // band shift per unit the rex has gone
    float rotacia_slnka = 0.5f;  // sun turn per unit, degrees
    engine::ObjRef rex;          // "trex"
    engine::ObjRef slnko;        // the sun (optional)
    float original_rex_x = 0;
    float original_pozadie_x = 0;
    float original_slnko_rotacia = 0;

    void start() override;
    void update() override;
};
