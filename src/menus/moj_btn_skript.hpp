#pragma once
// What every menu button does under the pointer: a sound as the pointer
// comes over it and one on a click, optionally a colour and a grown scale
// while hovered (from `moj_btn_vlastnosti` beside it), and the hand cursor,
// which also tells the rex that the pointer is over a button.
//
// The colour and scale it restores are the ones the button had at start,
// recorded whether or not it has `moj_btn_vlastnosti`. A button that is not
// interactable (a locked day) stays silent and keeps the system cursor.
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class PlaySound;
class set_cursor;

class moj_btn_skript : public engine::Component {
public:
    bool zvuk_over = true;
    bool zvuk_click = true;
    bool zmen_farbu = false;
    bool zmen_scale = false;
    engine::Color povodna_farba{1, 1, 1, 1};
    engine::Vec2 povodna_scale{1, 1};
    engine::Color nova_farba{1, 1, 1, 1};
    float nova_scale = 1;
    engine::Handle<PlaySound> ps;   // "Canvas/gramec"
    engine::Handle<set_cursor> sc;  // on the main camera

    void start() override;
    void on_pointer_enter(const engine::PointerEvent& e) override;
    void on_pointer_exit(const engine::PointerEvent& e) override;
    void on_pointer_click(const engine::PointerEvent& e) override;

private:
    bool nema_reagovat() const;
    void vrat_vzhlad();
};
