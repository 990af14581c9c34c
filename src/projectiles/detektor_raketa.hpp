#pragma once
// The nose region of a rocket: picks what the rocket homes on. An own
// rocket prefers a helicopter, then a person, and takes a car only as a
// first choice; a rocket fired at the rex takes the rex's aim point
// "mieritko" once it touches the rex. A target that has become a ragdoll
// (its body stopped simulating), has been destroyed or deactivated counts
// as none. The aim point has no body and is kept.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class raketa_skript;

class detektor_raketa : public engine::Component {
public:
    engine::ObjRef target;          // the chosen target, or none
    bool moja_strela = false;       // the rocket's side, copied on every contact
    engine::Handle<raketa_skript> rs;  // the parent rocket

    void start() override;
    void fixed_update() override;
    void on_trigger_enter(engine::Collider2D& other) override;

    // The target as the rocket may use it: null when it is gone, inactive or
    // has stopped simulating.
    engine::Object* platny_ciel();
};
