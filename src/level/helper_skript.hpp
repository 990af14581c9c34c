#pragma once
// A tutorial hint near a place: a world text "textik" on its bubble and an
// arrow "sipka". It fades away once the rex (or another target) comes within
// `min_vzd` of it, in x and in y.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class helper_skript : public engine::Component {
public:
    engine::ObjRef target;  // "trex" unless the scene names another
    float min_vzd = 5;
    bool fadujem = false;   // fading away

    void start() override;
    void update() override;

    // Half a second later the text and the arrow fade out over 1 s; then the
    // hint switches itself off. Shared with the vehicle hint.
    static void zacni_fadovat(engine::Component& hint, bool& fadujem);
};
