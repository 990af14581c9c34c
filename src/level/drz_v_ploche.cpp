/*
 * Shifts a world hint clear of the HUD without losing the place its scene or animation gives it.
 * late_update sizes the bubble, puts text and arrow back on their own places, measures, and only
 * then applies a new shift; measuring before the restore would include last frame's shift.
 * bezpecna_plocha supplies the shift in canvas units, which is turned into world and then local
 * units.
 */
#include "level/drz_v_ploche.hpp"

#include <algorithm>

#include "engine/core/registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "level/bezpecna_plocha.hpp"

using engine::Vec2;
using engine::Vec3;

engine::Object* drz_v_ploche::textik() const { return go().child("textik"); }

engine::Object* drz_v_ploche::bublina() const {
    engine::Object* t = textik();
    return t ? t->child("bublina") : nullptr;
}

engine::Object* drz_v_ploche::sipka() const {
    engine::Object* s = go().child("sipka");
    return s ? s : go().child("sipka_lifebar");
}

bool drz_v_ploche::text_vo_svete(const engine::Object& textik, Vec2& lo, Vec2& hi) {
    auto* wt = textik.get_component<engine::WorldText>();
    if (!wt) return false;
    const engine::UiRect l = wt->layout().bounds;
    // Two opposite corners suffice for an unrotated text; a mirrored scale can swap them, hence
    // the min and max.
    const Vec3 a = textik.transform_point({l.min.x, l.min.y, 0}), b = textik.transform_point({l.max.x, l.max.y, 0});
    lo = glm::min(Vec2(a.x, a.y), Vec2(b.x, b.y));
    hi = glm::max(Vec2(a.x, a.y), Vec2(b.x, b.y));
    return true;
}

void drz_v_ploche::Drzane::na_zaklad(engine::Object& o) {
    const Vec3 lp = o.local_position();
    // Any position other than the one last written becomes the new own place. With zaklad y 2 and
    // a shift of -1, finding y 1 restores 2, while finding y 3 adopts 3.
    if (!ma || lp != zapisane) {
        zaklad = lp;  // moved by someone else (the scene, the arrow's bob)
        ma = true;
    } else if (lp != zaklad) {
        o.set_local_position(zaklad);
    }
    zapisane = zaklad;
}

void drz_v_ploche::Drzane::daj(engine::Object& o, Vec3 posun) {
    zapisane = zaklad + posun;
    if (o.local_position() != zapisane) o.set_local_position(zapisane);
}

void drz_v_ploche::nafukni_bublinu() {
    engine::Object* t = textik();
    engine::Object* b = bublina();
    auto* wt = t ? t->get_component<engine::WorldText>() : nullptr;
    auto* sr = b ? b->get_component<engine::SpriteRenderer>() : nullptr;
    if (!wt || !sr || sr->draw_mode != "sliced") return;
    const engine::UiRect l = wt->layout().bounds;
    // With the default fields, a text of 1.0 by 0.4 needs 1.8 by 0.9, which min_bublina raises to
    // 1.8 by 1.0.
    const Vec2 s = glm::max(min_bublina, l.size() + vypln);
    if (sr->size != s) sr->size = s;
    const Vec3 lp = b->local_position();
    const Vec2 c = l.center();
    if (lp.x != c.x || lp.y != c.y) b->set_local_position({c.x, c.y, lp.z});
}

void drz_v_ploche::late_update() {
    nafukni_bublinu();
    engine::Object* t = textik();
    engine::Object* s = sipka();
    if (t) text_.na_zaklad(*t);
    if (s) sipka_.na_zaklad(*s);
    bezpecna_plocha* p = bezpecna_plocha::hud();
    if (!p || !t) return;
    // The text and its bubble as the camera shows them now, in canvas units.
    engine::Rect w;
    if (!text_vo_svete(*t, w.min, w.max)) return;
    if (engine::Object* b = bublina())
        if (auto* r = b->get_component<engine::Renderer>()) {
            engine::Rect br;
            if (r->world_bounds(br)) w = {glm::min(w.min, br.min), glm::max(w.max, br.max)};
        }
    engine::UiRect r{p->na_platno({w.min.x, w.min.y, 0}), p->na_platno({w.max.x, w.max.y, 0})};
    const Vec2 d = p->posun(r, r.size().x * 0.4f, true) * p->mierka();
    const Vec3 k = go().lossy_scale();
    // The root's scale multiplies its children's local positions: a world shift of 1 under scale 2
    // takes 0.5.
    const Vec2 l(d.x / k.x, d.y / k.y);
    text_.daj(*t, {l.x, l.y, 0});
    // The arrow follows only the downward part, so a sideways shift of the text leaves its x
    // alone.
    if (s) sipka_.daj(*s, {0, std::min(l.y, 0.f), 0});
}

ENGINE_COMPONENT(drz_v_ploche, vypln, min_bublina)
// After the camera has moved and the sky has followed it.
ENGINE_EXEC_ORDER(drz_v_ploche, 150)
