#pragma once
// An ammunition box lying in the level: the rex swallows it for the rounds
// of the weapon its name gives ("ammobox_minigun...").
#include "engine/core/component.hpp"

class ammobox_skript : public engine::Component {
public:
    int pocet_nabojov = 3;  // ammunition the box adds
};
