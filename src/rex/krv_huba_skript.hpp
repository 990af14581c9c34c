#pragma once
// On the rex's head beside the mouth animator: what the mouth animations'
// events do. The first event of a chew crunches (metal) or squelches and
// bleeds (flesh), the second swallows; the blood bursts "bordel/blood1..3"
// play only while the player wants blood (the stored key "bleeding").
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class dino_controller;

class krv_huba_skript : public engine::Component {
public:
    engine::ObjRef blood1, blood2, blood3;  // "bordel/blood1..3", found 0.05 s after the start
    engine::ObjRef ps;                      // the rex's sound player "trex/gramec"
    engine::Handle<dino_controller> dc;     // the rex

    void start() override;

    // Animation events.
    void akcia01();
    void akcia02();
    void deaktivuj_predmet_zradlo();
    void zapni_blood1();
    void zapni_blood2();
    void zapni_blood3();
    void zahraj_maso();
    void zahraj_hlt_rex01();
    // Three pairs of clanks 0.2 s apart.
    void zahraj_metal_crash();

private:
    void zapni(const engine::ObjRef& krv);
    void zahraj(const char* zvuk);
};
