#pragma once
// A slope's own speed factor (on an object whose name holds "walker").
#include "engine/core/component.hpp"

class walker_vlastnosti : public engine::Component {
public:
    float koef_spomalenia_vystup = 1;  // the rex's speed factor on this slope
};
