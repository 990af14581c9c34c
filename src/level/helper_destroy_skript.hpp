#pragma once
// A tutorial hint on a vehicle: it fades once the vehicle holding the target
// part (the `auto_skript` of the part's parent) has been hurt, or once the
// part itself is gone. A part whose parent is no vehicle counts as hurt.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class helper_destroy_skript : public engine::Component {
public:
    engine::ObjRef target_destroy;      // a part of the vehicle
    bool fadujem = false;               // fading away
    bool target_destroy_urceny = false; // a target was given

    void start() override;
    void update() override;

    // The vehicle holding `cast` has less than full life, or is no vehicle at all.
    static bool vozidlo_poskodene(const engine::Object& cast);
};
