#pragma once
// A rocket: a fresh copy of a rocket template ("raketa01" / "raketa02"
// under "strely"), put under "bordel". It accelerates while slow, keeps the
// launcher's velocity for its first second, and homes on what its nose
// detector (`detektor_raketa`) chose, turning harder the longer it flies.
// It explodes on the first thing it may hit — own rockets: vehicle bodies,
// their chosen person and breakable wood (never the rex); rockets fired at
// the rex: the rex only — and is destroyed 5 s later, or at once when it
// flies 100 units beyond the screen.
//
// The rex's mouth catches enemy rockets (it reads `v_pohybe` and
// `moja_strela`) and spits them back as its own (`rychlost` 10,
// `moja_strela`, `navigovana`, and `zabudni_ciel`).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"

class detektor_raketa;
class dino_controller;

class raketa_skript : public engine::Component {
public:
    float rychlost = 0;                 // forward speed, grows while slow
    float sila_strely = 20;             // strength
    bool v_pohybe = true;               // flying; false once exploded
    bool moja_strela = true;            // fired by the rex
    engine::ObjRef hlaven;              // the barrel it was fired from
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Collider2D> strela_kol;
    engine::ObjRef trex;
    engine::Vec2 pridavok_rychlosti{0, 0};  // the launcher's velocity, added every step
    float cas = 0;                      // seconds flown
    engine::Handle<detektor_raketa> dr;
    float uhlova_rychlost = 100;        // steering gain
    engine::Handle<dino_controller> dc;
    bool navigovana = true;             // homing

    void start() override;
    void fixed_update() override;
    void on_trigger_enter(engine::Collider2D& other) override;

    // Finds its body, collider, the rex and its detector; keeps clear of the
    // rex's jaws.
    void najdi_casti();
    // Flash, fire and smoke; the trail and engine stop; gone 5 s later.
    void vybuch();
    // The detector forgets its target (a spat-out rocket starts afresh).
    void zabudni_ciel();

private:
    bool najdene_ = false;
    bool vybuchla_ = false;
};
