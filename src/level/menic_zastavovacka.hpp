#pragma once
// A barrier across the way (a solid collider) that holds the rex back until
// the level's goal is met, telling it why when it walks into it. It goes as
// soon as every count it checks has reached its goal, also when a count
// jumps past the goal between two steps.
#include "engine/core/component.hpp"

class _game;

class menic_zastavovacka : public engine::Component {
public:
    bool cekuj_eaten = true;       // held until the people are eaten
    bool cekuj_destroyed = false;  // held until the vehicles are destroyed
    int vlastne_eaten = 0;         // its own eat goal; 0 = the level's
    int vlastne_destroyed = 0;     // its own destroy goal; 0 = the level's
    engine::Handle<::_game> _game;

    void start() override;
    void fixed_update() override;
    void on_collision_enter(const engine::Collision2D& c) override;

    int ciel_eaten() const;
    int ciel_destroyed() const;
};
