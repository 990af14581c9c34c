#pragma once
// Every physics step the object takes `target`'s world position and
// rotation. With rb_mode it also measures its own rigid body's velocity and
// turning speed from step to step (what the rex's ragdoll parts hand on when
// it dies), and, on a hinge, how far the joint is bent at the start.
// The rex switches these off when it turns into a ragdoll.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class nastav_transform : public engine::Component {
public:
    bool rb_mode = false;
    engine::ObjRef target;
    float zvierac = 0;                   // hinge bend at the start, degrees in (-180, 180]
    engine::Vec2 previous_pos{0, 0};
    float previous_rot = 0;
    engine::Vec2 current_pos{0, 0};
    float current_rot = 0;
    engine::Vec2 vel{0, 0};              // units/s over the last step
    float ang_vel = 0;                   // degrees/s, the short way round

    void start() override;
    void fixed_update() override;

    // An angle difference brought into (-180, 180]: a turn from 359 to 1 is +2.
    static float wrap180(float deg);

private:
    void measure();
};
