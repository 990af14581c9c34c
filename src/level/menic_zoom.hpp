#pragma once
// A zone that reframes the level while the rex ("trex") is inside: the
// camera's extra offset glides to the zone's over 2.5 s and its extra zoom
// is set at once (the camera eases the zoom in by itself). Leaving puts both
// back (`nulovanie_pri_exite`), and a one-shot zone switches itself off
// (`deaktivuj_pri_exite`). Once the level has ended the zone removes itself,
// so it never fights the level end's own framing.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/tween/tween.hpp"

class menic_zoom : public engine::Component {
public:
    engine::Vec2 extra_offset{0, 0};  // the camera's extra offset while the rex is inside
    float extra_zoom = 0;             // the camera's extra zoom while the rex is inside
    bool nulovanie_pri_exite = true;  // leaving puts the camera back
    bool deaktivuj_pri_exite = false; // leaving puts it back and switches the zone off

    void fixed_update() override;
    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;

private:
    void posun_kameru(engine::Vec2 ciel, float zoom);

    engine::tween::Id tween_ = 0;
};
