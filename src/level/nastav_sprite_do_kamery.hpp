#pragma once
// A background sprite kept filling the camera's view (2 % taller than it, so
// no edge shows at any zoom or aspect) or pinned to the view's bottom-right
// corner, with a small shake of its own that the menu starts.
//
// Runs in late update after the camera script, so it sees where the camera
// went this frame; otherwise the sky would trail the view by a frame.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/random.hpp"

class nastav_sprite_do_kamery : public engine::Component {
public:
    float trvanie_zemetrasenia = 0;     // remaining own shake, s
    bool nastav_na_celu_kameru = true;  // fill the view
    bool nastav_do_rohu = false;        // pin to the bottom-right corner
    engine::Vec2 zemetras{0, 0};        // this frame's shake

    void late_update() override;

private:
    engine::Random nahoda_{0xc0ffeeu};
};
