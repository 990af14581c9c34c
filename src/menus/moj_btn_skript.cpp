/*
 * Gives a button its hover and click feedback by writing to its own image colour and local scale.
 * start copies the optional settings and records the resting look; entering applies the hover look
 * on top of that record, while leaving and clicking both put the resting look back.
 */
#include "menus/moj_btn_skript.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "level/PlaySound.hpp"
#include "menus/moj_btn_vlastnosti.hpp"
#include "menus/set_cursor.hpp"

void moj_btn_skript::start() {
    if (engine::Object* g = engine::find_any("Canvas/gramec")) ps = g->get_component<PlaySound>();
    if (engine::Object* cam = engine::get().find_with_tag("MainCamera")) sc = cam->get_component<set_cursor>();
    if (auto* v = go().get_component<moj_btn_vlastnosti>()) {
        zvuk_over = v->zvuk_over;
        zvuk_click = v->zvuk_click;
        zmen_farbu = v->zmen_farbu;
        zmen_scale = v->zmen_scale;
        nova_farba = v->zmenena_farba;
        nova_scale = v->zmenena_scale;
    }
    // Recorded for every button, so a hover never scales a button to nothing.
    povodna_scale = {go().local_scale().x, go().local_scale().y};
    if (auto* img = go().get_component<engine::Image>()) povodna_farba = img->color;
}

bool moj_btn_skript::nema_reagovat() const {
    // A button with no Selectable counts as responsive; only one that is present and not
    // interactable blocks.
    auto* s = go().get_component<engine::Selectable>();
    return s && !s->interactable;
}

void moj_btn_skript::on_pointer_enter(const engine::PointerEvent&) {
    if (nema_reagovat()) return;
    if (zvuk_over && ps) ps->zahraj_shot("button_over");
    if (zmen_farbu)
        if (auto* img = go().get_component<engine::Image>()) img->color = nova_farba;
    // z keeps its own scale: a flat 0 there would leave the button's matrix without an inverse for hits.
    if (zmen_scale) go().set_local_scale({nova_scale * povodna_scale.x, nova_scale * povodna_scale.y, go().local_scale().z});
    if (sc) sc->ukaz_ruku();
}

// Unlike the other two handlers this one skips nema_reagovat: a button disabled while hovered must
// still lose its hover look and the hand.
void moj_btn_skript::on_pointer_exit(const engine::PointerEvent&) {
    vrat_vzhlad();
    if (sc) sc->ukaz_sipku();
}

void moj_btn_skript::on_pointer_click(const engine::PointerEvent&) {
    if (nema_reagovat()) return;
    if (zvuk_click && ps) ps->zahraj_shot("button_click");
    vrat_vzhlad();
}

void moj_btn_skript::vrat_vzhlad() {
    if (zmen_farbu)
        if (auto* img = go().get_component<engine::Image>()) img->color = povodna_farba;
    // Written from the record, not divided back, so repeated hovers cannot drift: a resting 1 with
    // nova_scale 1.2 goes to 1.2 and returns to exactly 1.
    if (zmen_scale) go().set_local_scale({povodna_scale.x, povodna_scale.y, go().local_scale().z});
}

ENGINE_COMPONENT(moj_btn_skript, zvuk_over, zvuk_click, zmen_farbu, zmen_scale, povodna_farba, povodna_scale,
                 nova_farba, nova_scale, ps, sc)
