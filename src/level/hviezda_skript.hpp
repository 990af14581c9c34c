#pragma once
// A hidden star. It hangs, unseen, on the first body that touches it (a
// person, a bin, a car) and rides on it. When that carrier is gone (eaten,
// destroyed, hidden) it pops out with a sparkle, bounces for 3 s and flies
// to the next free star slot of the HUD; the fourth and any later star of a
// level go to the third slot.
//
// hidden -> attached -> popped (3 s of physics) -> flying (until at most
// 8 s after popping) -> arrived and destroyed. A star whose carrier stays
// stays attached and unseen for the whole level.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Rigidbody2D;
}
class dino_controller;
class PlaySound;

class hviezda_skript : public engine::Component {
public:
    bool hviezda_prichytena = false;  // riding on a carrier
    bool hviezda_aktivovana = false;  // popped out
    bool goto_canvas = false;         // flying to the HUD
    bool animacia_ukoncena = false;   // arrived
    engine::Handle<dino_controller> dc;
    engine::ObjRef target;            // the HUD slot it flies to
    engine::ObjRef target1, target2, target3;  // "particles" of the HUD stars hviezda01..03
    engine::Handle<engine::Rigidbody2D> rb;
    float cas = 0;                    // seconds since popping out
    int cislo_hviezdy = 0;            // its number in the level, from 1
    engine::Handle<PlaySound> ps;     // "Canvas/gramec"
    float inkrisik = 0;               // flight progress

    void start() override;
    void update() override;
    void on_trigger_enter(engine::Collider2D& other) override;

    // The carrier is gone: no body any more, its object switched off, or its sprite hidden.
    bool nosic_zmizol() const;

private:
    void vyskoc();
    void let();
};
