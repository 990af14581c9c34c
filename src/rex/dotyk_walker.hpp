#pragma once
// The slope detector under the rex's feet ("detektor_walker"). It keeps a
// fixed offset from the rex's body in world space, so it never tilts or swings
// with the rex, and reads the angle of the last slope it entered (objects
// whose name holds "walker"). Only slopes up to 45 degrees either way count.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"

class dino_controller;

class dotyk_walker : public engine::Component {
public:
    int pocet_dotykov = 0;                           // slopes overlapped
    bool dotyk = false;
    float uhol_walker = 0;                           // degrees, 0 = none
    engine::ObjRef walker;                           // the last slope entered
    std::vector<engine::ObjRef> walkers;             // overlapped slopes, in order of entry
    engine::Handle<engine::Collider2D> rex_coll;     // the rex's body collider
    engine::Vec2 delta_pos{0, 0};                    // rex body minus this detector, world
    float koef_spomalenia_vystup = 1;

    void start() override;
    void fixed_update() override;
    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;

    void vyhodnot_dotyk();

    // A slope's z angle (degrees, any range) as the rex reads it: 0..45 and
    // 315..360 stand, everything strictly between 45 and 315 is flat (0).
    static float citany_uhol(float z);

private:
    engine::Handle<dino_controller> dc_;
};
