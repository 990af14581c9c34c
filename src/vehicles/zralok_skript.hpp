#pragma once
// The shark boss: whether it is up and fighting, and its life. Own shots on
// its body ("zralok_telo") take life only while it is active. The shark's
// swimming, jumping and biting come with the bosses.
#include "engine/core/component.hpp"

class zralok_skript : public engine::Component {
public:
    bool aktivny = false;   // fighting; asleep it shrugs shots off
    float zivot = 100;      // life; each own shot takes 4
};
