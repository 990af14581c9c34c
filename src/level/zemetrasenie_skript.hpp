#pragma once
// Shakes the camera when its object appears in view (within 3 units of the
// screen's edge): a landing boss, a falling crate, a wreck thrown in.
#include "engine/core/component.hpp"

class zemetrasenie_skript : public engine::Component {
public:
    int intenzita = 2;  // strength of the shake (the scene utilities' scale)

    void start() override;
};
