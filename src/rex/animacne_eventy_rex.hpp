#pragma once
// Receives the events of the rex's body animations (on "trex_anim"):
// footsteps and other sounds, and the landing dust with its camera shake.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class dino_controller;

class animacne_eventy_rex : public engine::Component {
public:
    engine::ObjRef ps;                     // the rex's sound player, the sibling "gramec"
    engine::ObjRef prach_vzor;             // the dust template "prach_vzor" under "zdroje"
    engine::ObjRef prachotvorca;           // where the dust rises: "iks/r_foot_ik/r_toes_ik/prachotvorca"
    engine::Handle<dino_controller> dc;    // the rex

    void start() override;

    void zahraj_shoot(std::string zvuk);
    void vytvor_prach_landing();
};
