#pragma once
// The finish's particle effect. It starts as a child of the finish (placed
// with it in the scene), then moves under "bordel", keeping where it is, and
// follows only the finish's position: whatever the finish's own animation
// does to its turn and scale later never shakes the effect.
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
