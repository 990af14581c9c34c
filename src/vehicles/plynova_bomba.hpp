#pragma once
// A gas bottle: lies inert until a shot (or the rex's spit) lights its leak.
// Lighting here only marks it burning; the leak jet, its push and the
// explosion come with the bombs.
#include "engine/core/component.hpp"

class plynova_bomba : public engine::Component {
public:
    bool horenie_spustene = false;  // the leak has been lit

    // Lights the leak; callers skip a bottle already burning.
    void spusti_horenie();
};
