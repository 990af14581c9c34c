#pragma once
// Optional per-button settings that `moj_btn_skript` beside it reads at
// start: which sounds it plays and how it reacts to the pointer.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"

class moj_btn_vlastnosti : public engine::Component {
public:
    bool zvuk_over = true;
    bool zvuk_click = true;
    bool zmen_farbu = false;
    engine::Color zmenena_farba{1, 1, 1, 1};
    bool zmen_scale = false;
    float zmenena_scale = 1.2f;
};
