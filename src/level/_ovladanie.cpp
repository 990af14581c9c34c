#include "level/_ovladanie.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level/_game.hpp"
#include "menus/player_prefs.hpp"
#include "menus/prepni_stupen.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

// The camera's orthographic size at rest (the camera script's minZoom 4.5
// plus its 0.5): the view the stick radius is measured in.
constexpr float kPokojnyZoom = 5.0f;
constexpr float kSvitHore = 0.85f;  // the glow of a held stick

engine::RectTransform* rect_of(engine::Object* o) { return o ? o->get_component<engine::RectTransform>() : nullptr; }

// A stick's ring back to its alpha and its knob fully drawn (the glow keeps its own).
// The ring gets `a`, its knobs `deti` (the player's see-through sticks).
void nastav_alfu(engine::Object& kruh, float a, float deti) {
    for (auto* g : kruh.get_components_in_children<engine::Graphic>(true))
        if (g->go().name() != "svit") g->color.a = &g->go() == &kruh ? a : deti;
}

void zrus_tweeny(engine::Object& kruh) {
    kruh.walk([](engine::Object& o) {
        engine::tween::cancel(o);
        return true;
    });
}

}  // namespace

// ---- the setting ------------------------------------------------------------------

bool _ovladanie::dotykove_ovladanie_zapnute() { return player_prefs::zapnute(player_prefs::kDotyk); }

void _ovladanie::nastav_dotykove_ovladanie(bool zapnute) {
    auto& s = engine::store();
    s.set_int(player_prefs::kDotyk, zapnute ? 1 : 0);
    s.commit();
}

// ---- first active ---------------------------------------------------------------------

void _ovladanie::awake() {
    // Played with keyboard and mouse, the level has no touch controls: gone
    // before anyone looks for them, so the rex and the level controller see a
    // scene without "ovladanie".
    if (!dotykove_ovladanie_zapnute()) engine::destroy(&go());
}

void _ovladanie::start() {
    engine::Object* b1 = go().child("btn01");
    engine::Object* b2 = go().child("btn02");
    kruh01 = rect_of(b1 ? b1->find("kruh01") : nullptr);
    kruh02 = rect_of(b2 ? b2->find("kruh02") : nullptr);
    stred01 = rect_of(b1 ? b1->find("kruh01/stred01") : nullptr);
    stred02 = rect_of(b2 ? b2->find("kruh02/stred02") : nullptr);
    stred02_nevid = rect_of(b2 ? b2->find("kruh02/stred02_nevid") : nullptr);
    myCanvas = engine::find_any("Canvas");
    if (!kruh01 || !kruh02 || !stred01 || !stred02 || !stred02_nevid) {
        engine::log::error("<color=red>" + go().path() +
                           ": the sticks need btn01/kruh01/stred01, btn02/kruh02/stred02 and stred02_nevid</color>");
        return;
    }
    kruh01_orig = kruh01->anchored_position;
    kruh02_orig = kruh02->anchored_position;
    if (auto* img = kruh01->go().get_component<engine::Graphic>()) alpha_orig = img->color.a;
    // The player's sticks: one of three sizes (the ring, the knob's travel and
    // so the distance for a full push grow together; the vectors stay 0..1),
    // and how see-through they are.
    const float velkost = kVelkosti[prepni_stupen::stupen(kVelkostKluc, 3, 1)];
    const float alfa = kPriehladnosti[prepni_stupen::stupen(kVzhladKluc, 3, 0)];
    alpha_orig *= alfa;
    alfa_deti_ = alfa;
    for (engine::RectTransform* k : {kruh01.get(), kruh02.get()}) {
        const Vec3 s = k->go().local_scale();
        k->go().set_local_scale({s.x * velkost, s.y * velkost, s.z});
        nastav_alfu(k->go(), alpha_orig, alfa_deti_);
    }
    // The radius is fixed in canvas units: on the reference canvas, `polomer`
    // world units of the resting view. The canvas grows with the zoom, so a
    // radius in world units would make the sticks stiffer as the view widens.
    jednotky_ = 900.f / (2 * kPokojnyZoom);
    if (engine::Object* c = myCanvas.get())
        if (auto* cv = c->get_component<engine::Canvas>()) jednotky_ = cv->reference_resolution.y / (2 * kPokojnyZoom);
}

// ---- every frame ------------------------------------------------------------------------

void _ovladanie::update() {
    if (kruh01 && kruh02 && stred01 && stred02 && stred02_nevid)
        for (const engine::Touch& t : engine::input().touches()) spracuj_dotyk(t);
    hit = {};  // a hit holds a collider: nothing of it outlives the frame
    cekuj_vypnutie();
}

float _ovladanie::jednotky_platna() const { return jednotky_; }

Vec2 _ovladanie::stred_kruhu(engine::RectTransform& stred) const {
    // The knob's place relative to its ring's centre (the ring's own origin).
    return stred.anchored_position + stred.anchor_reference(stred.parent_rect());
}

void _ovladanie::spracuj_dotyk(const engine::Touch& t) {
    using Phase = engine::InputEvent::Phase;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vec3 svet = cam->screen_to_world_point({t.position.x, t.position.y, 0});
    const Vec2 bod{svet.x, svet.y};
    if (t.phase == Phase::began) {
        hit = engine::physics::raycast(bod, {0, 0}, 0, engine::physics::layer_mask({"ovladanie"}));
        if (!hit) return;
        const std::string& meno = hit.collider->go().name();
        // The last finger to land on a stick takes it over.
        if (meno == "btn01") {
            idcko01 = t.finger_id;
            btn01_down = btn01_pressed = true;
            zober(*kruh01, *stred01, nullptr, svet);
        } else if (meno == "btn02") {
            idcko02 = t.finger_id;
            btn02_down = btn02_pressed = true;
            zober(*kruh02, *stred02, stred02_nevid.get(), svet);
        }
        return;
    }
    // A touch the system cancels lets its stick go, as a lift would: the
    // finger is gone, and a stick held by nobody would walk the rex on.
    const bool koniec = t.phase == Phase::ended || t.phase == Phase::cancelled;
    if (t.finger_id == idcko01) {
        if (koniec) pusti01();
        else if (t.phase == Phase::moved) poloz_stred(*stred01, *kruh01, svet, true);
    }
    if (t.finger_id == idcko02) {
        if (koniec) {
            pusti02();
        } else if (t.phase == Phase::moved) {
            poloz_stred(*stred02, *kruh02, svet, true);
            poloz_stred(*stred02_nevid, *kruh02, svet, false);
        }
    }
}

void _ovladanie::zober(engine::RectTransform& kruh, engine::RectTransform& stred, engine::RectTransform* nevid,
                       const Vec3& svet) {
    // The ring comes to the thumb, so the stick is centred wherever it lands.
    engine::Object* rodic = kruh.go().parent();
    Vec3 l = rodic ? rodic->inverse_transform_point(svet) : svet;
    Vec2 ref = kruh.anchor_reference(kruh.parent_rect());
    if (!fading_failed_zapnuty) {
        zrus_tweeny(kruh.go());
        nastav_alfu(kruh.go(), alpha_orig, alfa_deti_);
    } else {
        // Only the glides go; the failure fade carries on.
        engine::tween::cancel(stred.go());
        if (nevid) engine::tween::cancel(nevid->go());
        engine::tween::anchored(kruh.go(), Vec2(l.x, l.y) - ref, 0).replace();
    }
    kruh.set_anchored_position(Vec2(l.x, l.y) - ref);
    Vec3 lp = kruh.go().local_position();
    kruh.go().set_local_position({lp.x, lp.y, 0});
    // The knobs start from the centre, whatever their glide home had reached.
    stred.set_anchored_position(-stred.anchor_reference(stred.parent_rect()));
    if (nevid) nevid->set_anchored_position(-nevid->anchor_reference(nevid->parent_rect()));
    rozsviet(kruh, true);
}

void _ovladanie::poloz_stred(engine::RectTransform& stred, engine::RectTransform& kruh, const Vec3& svet,
                             bool obmedz) {
    Vec3 l3 = kruh.go().inverse_transform_point(svet);
    Vec2 l{l3.x, l3.y};
    const float r = polomer * jednotky_platna();
    if (obmedz) {
        float d = std::sqrt(l.x * l.x + l.y * l.y);
        if (d > r) l = d > 0.00001f ? l * (r / d) : Vec2(0, 0);
    }
    stred.set_anchored_position(l - stred.anchor_reference(stred.parent_rect()));
    if (!obmedz) {
        Vec3 p = stred.go().local_position();
        stred.go().set_local_position({p.x, p.y, 0});
    }
}

void _ovladanie::rozsviet(engine::RectTransform& kruh, bool zapni) {
    engine::Object* svit = kruh.go().child("svit");
    auto* g = svit ? svit->get_component<engine::Graphic>() : nullptr;
    if (!g) return;
    engine::tween::cancel(*svit);
    engine::tween::alpha(*g, zapni ? kSvitHore : 0.f, zapni ? 0.08 : 0.25);
}

void _ovladanie::domov(engine::RectTransform& kruh, Vec2 orig, engine::RectTransform& stred) {
    engine::tween::anchored(kruh.go(), orig, 0.2 * spomal).replace();
    engine::tween::anchored(stred.go(), -stred.anchor_reference(stred.parent_rect()), 0.3 * spomal).replace();
}

void _ovladanie::pusti01() {
    idcko01 = -999;
    btn01_down = false;
    btn01_released = true;
    if (!kruh01 || !stred01) return;
    domov(*kruh01, kruh01_orig, *stred01);
    rozsviet(*kruh01, false);
}

void _ovladanie::pusti02() {
    idcko02 = -999;
    btn02_down = false;
    btn02_released = true;
    if (!kruh02 || !stred02 || !stred02_nevid) return;
    domov(*kruh02, kruh02_orig, *stred02);
    // The unclamped knob glides too, so the aim drifts back instead of dropping.
    engine::tween::anchored(stred02_nevid->go(), -stred02_nevid->anchor_reference(stred02_nevid->parent_rect()),
                            0.3 * spomal)
        .replace();
    rozsviet(*kruh02, false);
}

void _ovladanie::cekuj_vypnutie() {
    if (::_game::well_done_vybehlo) {
        go().set_active(false);
        return;
    }
    if (::_game::failed_vybehlo && !fading_failed_zapnuty) {
        fading_failed_zapnuty = true;
        zapni_fade1(0.5f);
        zapni_fade2(0.5f);
    }
}

// ---- what the rex reads --------------------------------------------------------------------

Vec2 _ovladanie::joystick01_vec() {
    if (!btn01_down || !stred01) return {0, 0};
    return stred_kruhu(*stred01) / (polomer * jednotky_platna());
}

Vec2 _ovladanie::joystick02_vec() {
    if (!stred02_nevid) return {0, 0};
    Vec2 v = stred_kruhu(*stred02_nevid) / (polomer * jednotky_platna());
    if (v.y < 0) v.y *= 1.5f;
    return v;
}

void _ovladanie::resetuj_joystick() {
    pusti01();
    pusti02();
}

void _ovladanie::zapni_fade1(float cas1) {
    if (kruh01) zhasni(kruh01->go(), cas1);
}

void _ovladanie::zapni_fade2(float cas1) {
    if (kruh02) zhasni(kruh02->go(), cas1);
}

void _ovladanie::zhasni(engine::Object& kruh, float cas1) {
    for (auto* g : kruh.get_components_in_children<engine::Graphic>(true))
        if (g->go().name() != "svit") engine::tween::alpha(*g, 0, 1).delay(cas1).replace();
}

ENGINE_COMPONENT(_ovladanie, polomer, btn01_down, btn02_down, btn01_pressed, btn02_pressed, btn01_released,
                 btn02_released, kruh01, kruh02, stred01, stred02, stred02_nevid, myCanvas, kruh01_orig, kruh02_orig,
                 fading_failed_zapnuty, alpha_orig, spomal, idcko01, idcko02)
ENGINE_METHODS(_ovladanie, resetuj_joystick, zapni_fade1, zapni_fade2)
// Before the rex, which reads the sticks in the same frame.
ENGINE_EXEC_ORDER(_ovladanie, -200)
