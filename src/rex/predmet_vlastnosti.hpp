#pragma once
// Marks a gun thrown away by its person as one the rex may bite. The mouth
// itself does not read it.
#include "engine/core/component.hpp"

class predmet_vlastnosti : public engine::Component {
public:
    bool moznost_zakusnut = false;
};
