#pragma once
// A vehicle: its life and how tough it is. Shots and rockets lower `zivot`
// of the vehicle whose body ("karoseria") they hit. The car's behaviour
// beyond its life (driving, passengers, the wreck) comes with the vehicles.
#include "engine/core/component.hpp"

class auto_skript : public engine::Component {
public:
    float zivot = 100;      // life; shots lower it
    float koef_vydrz = 1;   // toughness: damage is divided by it
};
