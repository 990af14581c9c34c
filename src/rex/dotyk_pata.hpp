#pragma once
// The heel detector at the rex's right toes: what is under the foot to be
// crushed, a car roof (its body is told) or a person the rex comes down on.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"

class dino_controller;

class dotyk_pata : public engine::Component {
public:
    engine::ObjRef rozpucenec;               // the car body or person under the foot, or none
    engine::Handle<dino_controller> dico;    // the rex

    void start() override;
    void on_trigger_enter(engine::Collider2D& other) override;
    // A person already under the heel when the rex starts coming down (it got
    // there while the rex rose) is named too, as is the next one of a crowd
    // under it once the first has been felled.
    void on_trigger_stay(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;

private:
    bool pada_na_panka(engine::Collider2D& other) const;
    // The contact that chose `rozpucenec`: a roof names its car's body, so
    // the end of that contact (not one with the body) clears it.
    engine::Handle<engine::Collider2D> zdroj_;
};
