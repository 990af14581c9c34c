#pragma once
// On every living limb of a person: records the limb's world motion each
// physics step, so that when the person falls the ragdoll body that stands
// for the limb carries on moving as the limb did, and keeps the rest angle of
// the limb's joint in the ragdoll template, so that the ragdoll's joint limits
// can be laid around the pose the person falls in.
//
// Angles are the limb's z Euler angle in degrees (the person's own sense of
// turning, so a person facing left reads as one facing right); velocities are
// units/s and degrees/s. The angular velocity is the shortest turn between two
// steps, so a limb passing through 0/360 does not read as a whole turn, and
// the first step after the recorder is (re)enabled, or after the person turns
// round, reads as still rather than as a jump from wherever the limb was.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/joint2d.hpp"

class zbierac_hodnot_rag : public engine::Component {
public:
    engine::Handle<engine::HingeJoint2D> hj_zvierac;  // the limb's joint in the ragdoll template
    float zvierac = 0;                                 // its rest angle (degrees, -180..180]
    engine::Vec2 previous_pos{0, 0};
    float previous_rot = 0;
    engine::Vec2 current_pos{0, 0};
    float current_rot = 0;
    engine::Vec2 vel{0, 0};  // units/s
    float ang_vel = 0;       // degrees/s

    void on_enable() override;  // forgets the old pose: the next step starts from here
    void start() override;      // measures the rest angle of the joint
    void fixed_update() override;

    // The rest angle of a hinge: its connected body's z angle minus its own,
    // brought into (-180, 180].
    static float relativny_uhol(const engine::HingeJoint2D& hj);
    // An angle in degrees brought into (-180, 180].
    static float do_polkruhu(float uhol);

private:
    void zapamataj();
    float mirror_ = 0;  // the world y angle the last step saw (0 or 180)
    bool ma_polohu_ = false;
};
