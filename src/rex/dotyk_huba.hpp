#pragma once
// The rex's mouth trigger, on "huba" in the head. It slides along the jaw
// with the head's lift (reaching 3.15 forward with the head low, pulling back
// to 1.2 with it raised) and records what is in the mouth, by the name of
// the object that entered:
//   a person, or the ragdoll torso of one, to eat; a thing to take into the
//   mouth (food, cars, tin barrels, small bite things, switches, ammunition
//   boxes, other people's rockets, the shark); a thing to bite (trucks, wood,
//   the shark's body, the first day's cutters, jetpacks, a spat-out gas bomb).
// The tests run in a fixed order, so the first row that fits decides.
// When a recorded object leaves, it is forgotten and the trigger is switched
// off and on again, so whatever is still inside is reported afresh.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class dotyk_huba : public engine::Component {
public:
    engine::ObjRef panko_na_zozratie;    // the person to eat
    engine::ObjRef predmet_na_zozratie;  // the thing to take into the mouth
    engine::ObjRef predmet_na_kusnutie;  // the thing to bite
    engine::ObjRef rex;                  // "trex"

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;

    // Anything recorded at the mouth.
    bool nieco_pri_hube() const;
    // Where the trigger sits along the jaw (local x) for the angle, in degrees
    // (0..180), of the line from the rex's feet to the mouth.
    static float poloha_x(float uhol, bool facing_right);

private:
    void refresni();
};
