#pragma once
// The finish: a trigger the rex walks into at the end of a level. With the
// goal met it ends the level as won; otherwise it sends the rex back with a
// prompt, given again only once the rex has been more than 15 units away.
//
// A person still held in the rex's mouth counts: it is swallowed on arrival,
// before the level is judged, so its points are part of the recorded score.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class _game;
class dino_controller;

class ciel_skript : public engine::Component {
public:
    engine::Handle<::_game> _game;         // the controller on the main camera
    bool moznost_ukazania_go_back = true;  // the prompt to go back may be shown
    engine::ObjRef trex;
    engine::Handle<dino_controller> dc;
    int pocet_pankov_v_hube = 0;           // 1 while the rex holds a person in its mouth

    void start() override;
    void fixed_update() override;
    void on_trigger_enter(engine::Collider2D& other) override;

private:
    void prehltni_panka();
};
