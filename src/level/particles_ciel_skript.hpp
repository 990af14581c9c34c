#pragma once
// The finish's particle effect. It starts as a child of the finish, then
// moves under "bordel" and follows the finish's position, so the finish's
// own scale and turns never squash or mirror the effect.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class particles_ciel_skript : public engine::Component {
public:
    engine::ObjRef ciel;  // the finish

    void start() override;
    void update() override;
    // Plays the effect, every emitter under it (for an animation event).
    void play_particles();
};
