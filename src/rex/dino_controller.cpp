/*
 * Drives the rex's body from player input: facing, running, crouching, jumping, slope tilt and
 * head aim. update copies the contact detectors and the input into fields, fixed_update moves the
 * body by them, and late_update places the aim marker and the head target. Facing is settled first
 * in a physics step because the movement and the tilt work relative to smer. je_v_skoku and
 * je_v_landingu tie jump, fall, platform drop and landing together. The animator is written and
 * read: triggers start its states, and the names of its current states decide what the next step
 * may do.
 */
#include "rex/dino_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "rex/dotyk_platforma.hpp"
#include "rex/dotyk_skript.hpp"
#include "rex/dotyk_walker.hpp"
#include "level/_ovladanie.hpp"
#include "rex/susedia_rexa.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

// Standing and crouched height of the look origin, rex-local units.
constexpr float kBodOStoji = 6.55f;
// start takes the first bod_o_origin from the scene; crouching and rising afterwards switch its y
// between these two heights.
constexpr float kBodOCupi = 3.3f;

// Zero gives 0, so missing input counts as neither direction.
float sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

float dt() { return float(engine::time().delta()); }

engine::Object* hlavna_kamera() { return engine::get().find_with_tag("MainCamera"); }

Vec2 xy(const Vec3& v) { return {v.x, v.y}; }

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees becomes (0, 1).
Vec2 otoc(Vec2 v, float deg) {
    float a = glm::radians(deg), c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// ---- helpers -----------------------------------------------------------------

bool dino_controller::stupa(float uhol, int smer) {
    // The slope's signed tilt (-45..45): positive rises to the right.
    return engine::wrap180(uhol) * float(smer) > 0;
}

// Makes a stick behave like keys, with a dead zone of a third: 0.3 gives trunc(0.9) = 0, 0.4 gives
// trunc(1.2) = 1, and full deflection gives 3, clamped to 1. The crouch and jump code compares
// move_y with exactly -1 and 1, so it depends on these whole values.
float dino_controller::os_paky(float os) { return std::clamp(std::trunc(os * 3.f), -1.f, 1.f); }

// A null parent counts as a missing child, so start can chain lookups without checking each
// result.
engine::Object* dino_controller::najdi(engine::Object* pod, const char* cesta, bool hlas) const {
    engine::Object* o = pod ? pod->find(cesta) : nullptr;
    if (!o && hlas)
        engine::log::error(std::string("<color=red>") + go().name() + ": missing \"" + cesta + "\"</color>");
    return o;
}

bool dino_controller::kurzor_nad_ovladanim() const {
    // The hand cursor of the main camera says the pointer is over a control.
    engine::Object* cam = hlavna_kamera();
    return cam && susedia_rexa::pole_bool(cam->get_component("set_cursor"), "ruka");
}

// Without an animator this answers false, as do the three queries below, so callers need no check
// of their own.
bool dino_controller::anim_isplaying(std::string stav) const {
    return anim && anim->current_state(0) == stav;
}
// The state being faded into; asking for it beside the current one also covers the time of the
// transition.
bool dino_controller::anim_willbeplaying(std::string stav) const {
    return anim && anim->next_state(0) == stav;
}
bool dino_controller::anim_huba_isplaying(std::string stav) const {
    return anim_huba && anim_huba->current_state(0) == stav;
}
bool dino_controller::anim_huba_willbeplaying(std::string stav) const {
    return anim_huba && anim_huba->next_state(0) == stav;
}

// A turn sets the rotation at once, and a tilt tween still running would write over it. Zeroing
// the handle makes a repeated call harmless.
void dino_controller::zrus_tweeny_rexa() {
    if (naklon_) engine::tween::cancel(naklon_);
    naklon_ = 0;
}

void dino_controller::nastav_koliziu_ragdoll(bool koliduj) {
    if (!trex_coll) return;
    // As triggers the ragdoll's colliders still report overlaps but push nothing, so they do not
    // fight the living rex's own collider.
    for (auto* c : trex_coll->get_components_in_children<engine::Collider2D>(true)) c->is_trigger = !koliduj;
}

// ---- created, first active ------------------------------------------------------

void dino_controller::awake() {
    // Uses the full path because trex_anim is not set until start, which then shows the straps
    // collected here.
    if (engine::Object* h = go().find("trex_anim/hips"))
        for (size_t i = 0; i < h->child_count(); ++i)
            if (h->child(i)->name().find("opasok") != std::string::npos) opasky.emplace_back(h->child(i));
}

void dino_controller::start() {
    // Inside the class the member _game hides the type of the same name, hence the leading :: here
    // and for _ovladanie and dotyk_walker.
    if (engine::Object* cam = hlavna_kamera()) _game = cam->get_component<::_game>();
    ps = go().child("gramec");
    trex_anim = najdi(&go(), "trex_anim");
    hips = najdi(trex_anim.get(), "hips");
    minigun = najdi(hips.get(), "minigun");
    lasergun = najdi(hips.get(), "lasergun");
    rocketgun = najdi(hips.get(), "rocketgun");
    kukatko = engine::find_any("kukatko");
    if (!kukatko) engine::log::error("<color=red>the scene has no aim marker \"kukatko\"</color>");
    bod_o = najdi(&go(), "bod_o");
    // x is the rest position that kukanie leans forward from; y changes with the crouch.
    if (bod_o) bod_o_origin = xy(bod_o->local_position());
    bod_otoc = najdi(&go(), "bod_otoc");
    head_ik = najdi(&go(), "trex_anim/head_ik");
    if (head_ik) head_ik->set_active(true);
    controls = najdi(trex_anim.get(), "controls");
    control_hips = najdi(controls.get(), "control_hips");
    iks = najdi(trex_anim.get(), "iks");
    if (controls) controls->set_active(true);
    if (iks) iks->set_active(true);
    rb = go().get_component<engine::Rigidbody2D>();
    if (trex_anim) anim = trex_anim->get_component<engine::Animator>();
    detektor_pad = najdi(&go(), "detektor_pad");
    detektor_platforma = najdi(&go(), "detektor_platforma");
    detektor_walker = najdi(&go(), "detektor_walker");
    if (engine::Object* hlava = najdi(trex_anim.get(), "hips/spine/neck/head")) {
        anim_huba = hlava->get_component<engine::Animator>();
        huba = hlava->find("huba");
        if (huba) do_huba = huba->get_component("dotyk_huba");
        // The eaten-person display is a person model with nothing of a live
        // person left: no body, no collider, no behaviour.
        zradlo = hlava->find("panko_zradlo");
        if (engine::Object* z = zradlo.get()) {
            if (auto* b = z->get_component<engine::Rigidbody2D>()) engine::destroy(b);
            if (auto* c = z->get_component<engine::CapsuleCollider2D>()) engine::destroy(c);
            if (auto* p = z->get_component("panko_controller")) engine::destroy(p);
            if (auto* n = z->get_component("nastav_panka_skript")) n->set_enabled(false);
            // Its ground detector goes with the body: a trigger left under the
            // head would join the rex's own body.
            for (const char* dieta : {"flames", "lifebar", "detektor_pad"})
                if (engine::Object* d = z->child(dieta)) engine::destroy(d);
            if (auto* a = z->get_component<engine::Animator>()) a->set_enabled(true);
        }
        predmet_zradlo = hlava->find("predmet_zradlo");
        oko = hlava->find("hjaw/oko");
        // Where the dead eye lies over the eye painted on the head, the jaw shut.
        if (oko) oko_v_hlave_ = hlava->inverse_transform_point(oko->position());
    }
    // One axis stands for all three: kukanie writes this value back to x, y and z.
    scale_rex = go().local_scale().x;
    trex_coll = najdi(&go(), "trex_coll");
    zivot_original = zivot;
    // The HUD belongs to the level scene; a sandbox without one plays without bars.
    lifebar_rex = engine::find_any("Canvas/scalovacka/lifebar_rex");
    // The HUD waits with the life bar hidden: only a level with the rex shows it.
    if (lifebar_rex) lifebar_rex->set_active(true);
    firebar = engine::find_any("Canvas/scalovacka/firebar");
    ammobar = engine::find_any("Canvas/scalovacka/ammobar");
    laserbar = engine::find_any("Canvas/scalovacka/laserbar");
    rocketbar = engine::find_any("Canvas/scalovacka/rocketbar");
    // weapons: the stock's bars and the current weapon are set up here

    if (engine::active_scene_name() == "level001") {
        // In this phase nastav_orientaciu does not turn the rex, and kukanie uses a smaller aim
        // angle and a higher lower limit for the head.
        dino_sputany_faza = "sputany";
        skumavka = engine::find_any("skumavka");
        bite = engine::find_any("skumavka/bite");
        // As a scene root it no longer moves or hides along with "skumavka".
        if (bite) bite->set_parent(nullptr);
        panko_pocitac = engine::find_any("objekty/pankovia/panko_pocitac");
        if (engine::Object* sipka = engine::find_any("wasd/sipka")) engine::set_alpha(*sipka, 0);
    }
    // Whether _ovladanie is null decides the controls everywhere below: null means keyboard and
    // mouse, otherwise the on-screen sticks.
    if (engine::find("ovladanie"))
        if (engine::Object* o = engine::find_any("Canvas/ovladanie")) _ovladanie = o->get_component<::_ovladanie>();
    // Each strap shows once and hides again 0.2 s later; the strap owns its
    // hiding, so nothing done to the rex's own tweens keeps one on.
    for (auto& o : opasky)
        if (engine::Object* s = o.get()) {
            s->set_active(true);
            // The callback holds a checked reference instead of the raw pointer, because the strap
            // may be destroyed before the delay is over.
            engine::ObjRef h(s);
            engine::tween::after(0.2, [h] { if (h) h->set_active(false); }, *s);
        }
    nastav_koliziu_ragdoll(false);

    // The contact components are looked up once. update reads a missing one as no contact, so
    // without "detektor_pad" nastav_skok never starts a jump.
    dotyk_tela_ = go().get_component<dotyk_skript>();
    platforma_tela_ = go().get_component<dotyk_platforma>();
    telo_ = go().get_component<engine::Collider2D>();
    if (detektor_pad) dotyk_pada_ = detektor_pad->get_component<dotyk_skript>();
    if (detektor_platforma) platforma_detektora_ = detektor_platforma->get_component<dotyk_platforma>();
    if (detektor_walker) walker_ = detektor_walker->get_component<::dotyk_walker>();
}

// ---- every frame ---------------------------------------------------------------

void dino_controller::update() {
    // Input, contacts and the level clock keep their last values while this returns early;
    // fixed_update has no such check and goes on with them.
    if (kurzor_nad_ovladanim() || ::_game::options_menu_prislo) return;
    cas_level += dt();
    dotyk_poda = dotyk_tela_ && dotyk_tela_->dotyk;
    if (anim) anim->set_bool("dotyk_poda", dotyk_poda);
    dotyk_walker = walker_ && walker_->dotyk;
    dotyk_detektor = dotyk_pada_ && dotyk_pada_->dotyk;
    nastav_input();
    if (engine::Object* ch = control_hips.get()) {
        Vec3 p = ch->position();
        // Holds the hips control at world height 1, leaving x and z as they are.
        ch->set_position({p.x, 1, p.z});
    }
    nastav_dino_sputany();
    cekuj_zranie_panka();
    cekuj_zranie_predmetu();
    cekuj_kusnutie_predmetu();
    otvaranie_huby();
    nastav_lifebar();
    // weapons: the bar values follow the ammunition here
}

void dino_controller::nastav_input() {
    // Once the level is decided the player no longer steers; kukanie takes over the facing.
    if (::_game::well_done_vybehlo || ::_game::failed_vybehlo) {
        move_x = move_y = 0;
    } else if (!_ovladanie) {
        move_x = engine::input().axis_raw("Horizontal");
        move_y = engine::input().axis_raw("Vertical");
    } else {
        Vec2 paka = _ovladanie->joystick01_vec();
        move_x = os_paky(paka.x);
        move_y = os_paky(paka.y);
    }
    // Speed over the ground: standing on a moving vehicle reads as 0.
    float zem_vx = 0;
    if (engine::Collider2D* zem = dotyk_tela_ ? dotyk_tela_->posledny() : nullptr)
        if (engine::Rigidbody2D* b = zem->attached_rigidbody()) zem_vx = b->velocity().x;
    float vx = rb ? rb->velocity().x : 0;
    // The size is relative to the ground, the sign comes from pohyb_dopredu, which nastav_polohu
    // sets from the last walking input. At 6 units/s on a vehicle doing 4 the result is 2, or -2
    // if the rex last walked backwards.
    speed = pohyb_dopredu * std::fabs(vx - zem_vx);
    if (anim) anim->set_float("Speed", speed);
}

// ---- every physics step ---------------------------------------------------------

void dino_controller::fixed_update() {
    nastav_orientaciu();
    nastav_polohu();
    nastav_polohu_pri_pade();
    nastav_cupenie();
    nastav_skok();
    // Comes last so that a jump, fall or landing begun earlier in this step already levels the
    // body.
    nastav_uhol_schody();
}

void dino_controller::otoc_vpravo() {
    facing_right = true;
    go().set_local_euler({0, 0, uhol_walker});
}

void dino_controller::otoc_vlavo() {
    facing_right = false;
    // The half turn about y mirrors the tilt, so its sign is flipped: on a slope of 20 degrees the
    // rex has z = 20 facing right and -20 facing left, and its body lies along the same line.
    go().set_local_euler({0, 180, -uhol_walker});
}

void dino_controller::nastav_orientaciu() {
    if (dino_sputany_faza == "sputany") return;
    if (!_ovladanie) {
        if (kukatko && bod_otoc) {
            // On a slope a small dead zone keeps the rex from flickering about.
            float z = go().local_euler().z;
            // The smaller distance applies once the tilt truncates to a nonzero whole degree. On
            // the flat with the pivot at x = 10, the rex turns left below 9 and right above 11,
            // and in between keeps its facing.
            float d = int(std::trunc(z)) != 0 ? 0.1f : 1.0f;
            float mx = kukatko->position().x, ox = bod_otoc->position().x;
            if (mx < ox - d && facing_right) {
                zrus_tweeny_rexa();
                otoc_vlavo();
            } else if (mx > ox + d && !facing_right) {
                zrus_tweeny_rexa();
                otoc_vpravo();
            }
        }
    } else {
        Vec2 paka = _ovladanie->joystick01_vec();
        bool druha = _ovladanie->btn02_down;
        // Holding the second button locks the facing, which lets the rex walk backwards. The
        // threshold is below the one in os_paky, so a stick at 0.3 turns the rex without moving
        // it.
        if (paka.x < -0.25f && facing_right && !druha) {
            otoc_vlavo();
        } else if (paka.x > 0.25f && !facing_right && !druha) {
            otoc_vpravo();
        }
    }
    smer = facing_right ? 1 : -1;
}

void dino_controller::nastav_polohu() {
    // Ground movement only. In a jump or fall nastav_polohu_pri_pade steers instead, and a
    // crouching rex gets no push.
    if (!rb || dino_cupi || !dotyk_poda || anim_isplaying("dino_stop_run") || anim_isplaying("dino_falling") ||
        je_v_skoku)
        return;
    float v = 1, a = 0.6f;
    bool do_kopca = false;
    if (dotyk_walker) {
        v = koef_spomalenia_vystup;
        a = 0.45f;
        // Uphill depends on the facing: a slope rising to the right is a climb for a rex facing
        // right and a descent for one facing left. With a slope factor of 0.8, climbing ends up at
        // 0.8 * 0.6 = 0.48 of full speed, descending at 0.8.
        do_kopca = stupa(uhol_walker, smer);
        if (do_kopca) v *= 0.6f;
    }
    if (anim) anim->set_bool("walker", do_kopca);

    const float s = float(smer);
    Vec2 vel = rb->velocity();
    if (move_x != 0 && sign(move_x) == s) {
        // Velocity against the wanted direction is dropped at once, so the force does not have to
        // brake first.
        if (vel.x * s < 0) {
            vel.x = 0;
            rb->set_velocity(vel);
        }
        pohyb_dopredu = 1;
        // Pushes up to the target speed and cuts off only beyond 1.2 times it. With max_rychlost
        // 10 and v = 1 the force stops at 10 and the cap is 12; speeds between them are left
        // alone.
        if (std::fabs(vel.x) < v * max_rychlost) rb->add_force({sila_posuvania * s, 0});
        if (std::fabs(vel.x) > 1.2f * v * max_rychlost) rb->set_velocity({1.2f * v * max_rychlost * s, vel.y});
    } else if (move_x != 0) {
        if (vel.x * s > 0) {
            vel.x = 0;
            rb->set_velocity(vel);
        }
        pohyb_dopredu = -1;
        // Backwards speed is negative. With max_rychlost 10 the push ends at -3 on the flat (a =
        // 0.6) or -2.25 on a slope (a = 0.45), and the cap is -5.
        if (speed >= 0 || speed > a * (-0.5f * max_rychlost)) rb->add_force({-sila_posuvania * s, 0});
        if (speed < -0.5f * max_rychlost) rb->set_velocity({-0.5f * max_rychlost * s, vel.y});
    }
    if (move_x != 0)
        trvanie_move_x = 0;
    else
        trvanie_move_x += dt();

    // The comparison with speed_zaloha lets this act only when the rex is already slowing. Above 3
    // units/s and after more than 0.1 s without input it skids; otherwise each step takes off a
    // tenth, so 5 becomes 4.5 and then 4.05.
    if (move_x == 0 && speed < speed_zaloha && pohyb_dopredu == 1 &&
        (anim_isplaying("dino_run") || anim_isplaying("dino_walk"))) {
        vel = rb->velocity();
        if (speed > 3 && trvanie_move_x > 0.1f) {
            // A skid into the stop.
            trvanie_move_x = 0;
            if (anim) anim->set_trigger("zastav_dina");
            rb->set_velocity({3.8f * s, vel.y});
        } else {
            rb->set_velocity({vel.x * 0.9f, vel.y});
        }
    }
    // The same braking for walking backwards, where slowing down means speed rises towards 0.
    if (move_x == 0 && speed < 0 && speed > speed_zaloha && pohyb_dopredu == -1 &&
        anim_isplaying("dino_walk_dozadu")) {
        vel = rb->velocity();
        rb->set_velocity({vel.x * 0.9f, vel.y});
    }
    // Written after the walking code, so reloading overrides any horizontal velocity set above.
    if (anim_isplaying("dino_reload")) rb->set_velocity({0, rb->velocity().y});
    speed_zaloha = speed;
}

void dino_controller::nastav_polohu_pri_pade() {
    if (!rb || !je_v_skoku) return;
    float limit = 0.7f * max_rychlost;
    // Steering the way the rex faces allows 0.7 of full speed in the air. No input, or input the
    // other way, allows 0.455: with max_rychlost 10 the limits are 7 and 4.55.
    if (!(move_x != 0 && sign(move_x) == float(smer))) limit = 0.7f * 0.65f * max_rychlost;
    Vec2 vel = rb->velocity();
    // Half the push used on the ground, and only while the speed in the pressed direction is below
    // the limit.
    if ((move_x > 0 && vel.x < limit) || (move_x < 0 && vel.x > -limit))
        rb->add_relative_force({sign(move_x) * sila_posuvania * 0.5f, 0});
    if (std::fabs(vel.x) > limit) rb->set_velocity({limit * sign(vel.x), vel.y});
}

void dino_controller::nastav_cupenie() {
    if (move_y > -1 && dino_cupi) {
        // The head aims from standing height again whichever way the crouch
        // ended: a rex that dropped through a platform is falling, not crawling.
        dino_cupi = false;
        bod_o_origin.y = kBodOStoji;
        if (anim_isplaying("dino_crawl") || anim_willbeplaying("dino_crawl")) {
            if (anim) anim->set_trigger("anti_cupni_dina");
        }
    }
    if (anim_isplaying("dino_crawl") && move_y > -1) {
        // A crawl the animator did not leave ends after a second without crouch input.
        trvanie_zaseknuteho_cupenia += dt();
        if (trvanie_zaseknuteho_cupenia > 1) {
            trvanie_zaseknuteho_cupenia = 0;
            dino_cupi = false;
            if (anim) anim->set_trigger("anti_cupni_dina");
            bod_o_origin.y = kBodOStoji;
        }
    }
    if (move_y == -1 && dotyk_poda && !dino_cupi) {
        dino_cupi = true;
        if (anim) {
            anim->set_trigger("cupni_dina");
            // A rise trigger left over from an earlier crouch would lift the rex straight out of
            // this one.
            anim->reset_trigger("anti_cupni_dina");
        }
        // Entering the crouch keeps 45 percent of the speed, so 10 becomes 4.5. nastav_polohu adds
        // nothing while crouched, so the rex slides on with that.
        if (rb) rb->set_velocity({rb->velocity().x * 0.45f, rb->velocity().y});
        bod_o_origin.y = kBodOCupi;
    }
    engine::Collider2D* plosina = platforma_tela_ ? platforma_tela_->posledna() : nullptr;
    if (plosina && plosina->is_active_and_enabled() &&
        (anim_isplaying("dino_crawl") || anim_willbeplaying("dino_crawl"))) {
        trvanie_cupenia += dt();
        if (trvanie_cupenia > 0.3f) {
            // Through the platform; the platform detector lets the body stand
            // on it again once it has left it.
            trvanie_cupenia = 0;
            // Only this pair of colliders is ignored, so other ground still stops the rex.
            if (telo_) engine::physics::ignore_collision(*telo_, *plosina, true);
            je_v_skoku = true;
            // The rex leaves the crawl for the fall: the head aims from
            // standing height while it falls and once it has landed.
            bod_o_origin.y = kBodOStoji;
            if (anim) anim->set_trigger("goto_dino_falling");
        }
    } else {
        trvanie_cupenia = 0;
    }
}

void dino_controller::nastav_skok() {
    if (!rb) return;
    // The body's own contact is not enough here: the jump needs the ground detector.
    if (ready_to_jump && move_y == 1 && dotyk_detektor && !je_v_skoku && !anim_isplaying("dino_jump")) {
        ready_to_jump = false;
        je_v_skoku = true;
        if (anim) anim->play("dino_jump", 0, 0);
        // Vertical speed is cleared first, so the jump is equally strong whatever the rex was
        // doing on the ground.
        rb->set_velocity({rb->velocity().x, 0});
        rb->add_force({0, 360});
    }
    // Up has to be released on the ground before the next jump, so holding it gives a single one.
    if (move_y == 0 && dotyk_poda) ready_to_jump = true;

    Vec2 vel = rb->velocity();
    // Hastens the start of a fall and stops adding once it reaches 10 units/s.
    if (anim_isplaying("dino_falling") && vel.y > -10 && vel.y < 0) rb->add_force({0, -25});

    // je_v_landingu stays set until the animator reaches "dino_landing", which keeps the check
    // below from triggering the same landing again on each step.
    auto pristan = [this] {
        je_v_skoku = false;
        je_v_landingu = true;
        if (anim) anim->set_trigger("dino_land");
    };
    if (anim_isplaying("dino_falling") && vel.y <= 0 && !je_v_landingu && dotyk_detektor) {
        engine::Collider2D* zem = dotyk_pada_ ? dotyk_pada_->posledny() : nullptr;
        // Ground that the platform detector still lists is a platform being passed through, so
        // touching it is not a landing.
        bool prechadza = platforma_detektora_ && platforma_detektora_->obsahuje(zem);
        if (!prechadza) pristan();
    }
    if (anim_isplaying("dino_landing")) je_v_landingu = false;

    // A landing that finds nothing under the feet (the body slid off the open
    // end of a platform it had just reached) is a fall again, not a landing
    // pose sinking through the air.
    if ((je_v_landingu || anim_isplaying("dino_landing") || anim_willbeplaying("dino_landing")) && !je_v_skoku &&
        !dotyk_detektor && !dotyk_poda) {
        je_v_landingu = false;
        je_v_skoku = true;
        if (anim) {
            // Straight out of the landing (or the fade into it), which the
            // animator's own fall trigger would wait for.
            anim->reset_trigger("dino_land");
            anim->cross_fade("dino_falling", 0.06f);
        }
        engine::log::info("pristatie bez pody");
    }

    // Notices walking off an edge: the detector had ground in the previous step and has none now.
    // The three states are left out because losing contact is expected there or handled already.
    if (!dotyk_detektor && dotyk_detektor_zaloha && !anim_isplaying("dino_falling") &&
        !anim_isplaying("dino_landing") && !anim_isplaying("dino_jump")) {
        je_v_skoku = true;
        if (anim) anim->set_trigger("goto_dino_falling");
        engine::log::info("opustenie plosiny");
    }

    // Covers a rex that rests on ground while still marked as airborne, for example when the
    // animator is not in "dino_falling" and the landing check above cannot match. More than 0.1 s
    // of such contact without rising forces the landing.
    if (je_v_skoku && vel.y <= 0.2f && dotyk_poda) {
        trvanie_zaseknutia += dt();
        if (trvanie_zaseknutia > 0.1f) {
            trvanie_zaseknutia = 0;
            pristan();
            engine::log::info("odstranenine zaseknutia 2");
        }
    } else {
        trvanie_zaseknutia = 0;
    }
    // Stored at the very end, since the edge check above needs the value from the step before.
    dotyk_detektor_zaloha = dotyk_detektor;
    dotyk_poda_zaloha = dotyk_poda;
}

void dino_controller::nastav_uhol_schody() {
    if (walker_) {
        uhol_walker = walker_->uhol_walker;
        koef_spomalenia_vystup = walker_->koef_spomalenia_vystup;
    }
    if (je_v_skoku || je_v_landingu) uhol_walker = 0;
    // A tween is started only when the angle changes; restarting it on each step would keep it
    // from ever finishing its 0.3 seconds.
    if (uhol_walker != uhol_walker_zaloha) {
        zrus_tweeny_rexa();
        // Multiplying by smer gives the same signs as otoc_vpravo and otoc_vlavo, so turning and
        // tilting agree.
        naklon_ = engine::tween::rotate_z(go(), uhol_walker * float(smer), 0.3);
    }
    uhol_walker_zaloha = uhol_walker;
}

// ---- after all per-frame work ---------------------------------------------------------

void dino_controller::late_update() { kukanie(); }

void dino_controller::kukanie() {
    engine::Object* marker = kukatko.get();
    engine::Object* origin = bod_o.get();
    engine::Object* ciel = head_ik.get();
    if (!marker || !origin || !ciel) return;
    const bool koniec = ::_game::well_done_vybehlo || ::_game::failed_vybehlo;
    Vec3 rex = go().position();

    // A dead rex in an undecided level matches none of the branches: the marker stays where it is,
    // and the head target is still worked out from it.
    if (zivot > 0 && !koniec) {
        if (!_ovladanie) {
            engine::Camera* cam = engine::Camera::main();
            if (cam && engine::input().mouse_present()) {
                Vec2 m = engine::input().mouse_position();
                marker->set_position(cam->screen_to_world_point({m.x, m.y, 0}));
            }
        } else {
            Vec2 s = _ovladanie->joystick02_vec();
            float f = float(smer);
            // Only the stick's vertical axis counts; the side comes from the facing. For a rex at
            // (0, 0) facing right, a level stick puts the marker at (5, 0.75), full up at (3.5,
            // 3.75) and full down at (3.5, -2.25).
            marker->set_position({rex.x + 5 * f - std::fabs(1.5f * s.y) * f, rex.y + 1.25f + 3 * s.y - 0.5f, 0});
        }
    } else if (koniec && !predmet_na_kukanie_po_well_done) {
        smer = -1;
        facing_right = false;
        go().set_local_euler({0, 180, uhol_walker * float(smer)});
        // Four units ahead of the rex (the marker is a scene root, so this is
        // where a marker carried by the rex would be).
        marker->set_position({rex.x + 4 * float(smer), rex.y, 0});
    } else if (koniec) {
        Vec3 p = predmet_na_kukanie_po_well_done->position();
        marker->set_position(p);
        // Keeps the rex at least 4.5 units from the object: with the object at x = 10 and the rex
        // at 7 it moves left at 5 units/s until it passes 5.5, still looking at the object.
        if (rb && std::fabs(rex.x - p.x) < 4.5f) {
            Vec2 vel = rb->velocity();
            rb->set_velocity({p.x >= rex.x ? -5.f : 5.f, vel.y});
        }
        if (p.x > rex.x) {
            if (!facing_right) {
                otoc_vpravo();
                go().set_local_scale({scale_rex, scale_rex, scale_rex});
            }
        } else if (facing_right) {
            otoc_vlavo();
        }
        // Refreshed here because the head target below uses smer in this same frame.
        smer = facing_right ? 1 : -1;
    }

    // The look origin leans forward as the marker drops below it.
    vzdialko = 5;
    float h = origin->inverse_transform_point(marker->position()).y;
    // The shift is three tenths of the drop: a marker at height 2.55 against an origin at 6.55
    // moves it forward by 1.2. A higher marker leaves it at rest.
    float ox = h < bod_o_origin.y ? bod_o_origin.x + (h - bod_o_origin.y) * -0.3f : bod_o_origin.x;
    origin->set_local_position({ox, bod_o_origin.y, 0});

    Vec3 o3 = origin->position();
    Vec2 o = xy(o3);
    Vec2 u = xy(marker->position()) - o;
    float len = glm::length(u);
    // A marker lying on the origin gives no direction, so the rex looks straight ahead instead of
    // dividing by zero.
    u = len > 1e-6f ? u / len : Vec2(float(smer), 0);
    const bool sputany = dino_sputany_faza == "sputany";
    pridavok = sputany ? 20.f : 35.f;
    // The target lies 5 units out along the aim, raised by the extra angle. The factor smer makes
    // it a raise on both sides: aiming level, 35 degrees gives an offset of about (4.1, 2.87)
    // facing right and (-4.1, 2.87) facing left.
    Vec2 t = o + otoc(u * vzdialko, pridavok * float(smer));

    // The share of the remaining way covered in this frame, 0.2 at 0.02 s. The clamp keeps a frame
    // longer than 0.1 s from overshooting.
    const float k = std::clamp(dt() * 10.f, 0.f, 1.f);
    Vec3 cur = ciel->position();
    // A strop_y of 0 stands for no ceiling.
    if (strop_y == 0) {
        // Lowest height allowed for the head. In the tied phase it is 6 above the origin, beyond
        // the 5 units the aim can reach, so the head then stays at exactly that height.
        float spodok = dino_cupi ? o.y - 2 : (sputany ? o.y + 6 : o.y - 4);
        t.y = std::max(t.y, spodok);
        // For half a second after the last correction under a ceiling the head eases back to its
        // aim instead of jumping there.
        if (cas_strop > 0) {
            cas_strop -= dt();
            Vec2 c = xy(cur);
            Vec2 n = c + (t - c) * k;
            ciel->set_position({n.x, n.y, 0});
        } else {
            ciel->set_position({t.x, t.y, 0});
        }
    } else {
        // Under a low ceiling the head keeps down and ahead instead of aiming.
        if (cur.y > strop_y + 2) {
            cur.y += (strop_y + 2 - cur.y) * k;
            cas_strop = 0.5f;
        }
        float pred = rex.x + 4 * float(smer);
        // A head less than 4 units from the rex is eased towards the point 4 units ahead; one
        // farther out keeps its x.
        if (std::fabs(cur.x - rex.x) < 4) {
            cur.x += (pred - cur.x) * k;
            cas_strop = 0.5f;
        }
        ciel->set_position({cur.x, cur.y, 0});
    }
}

ENGINE_COMPONENT(dino_controller, zbran_rex, faza_nabijania, weapon_bary, weapon_bary_string, pocet_rakiet,
                 pocet_striel_lasergun, pocet_striel_minigun, pocet_striel_firegun, pocet_striel_lasergun_original,
                 pocet_striel_minigun_original, pocet_striel_firegun_original, predmet_na_kukanie_po_well_done,
                 zivot, zivot_original, lifebar_rex, firebar, ammobar, laserbar, rocketbar, minigun, lasergun,
                 rocketgun, ps, kukatko, bod_o, bod_otoc, head_ik, controls, iks, control_hips, trex_anim, hips,
                 facing_right, facing_right_f, pridavok, vzdialko, otvorenie_huby, move_x, move_y, rb, smer,
                 max_rychlost, anim, anim_huba, speed, speed_zaloha, pohyb_dopredu, trvanie_move_x, dino_cupi,
                 dotyk_poda, dotyk_poda_zaloha, dotyk_walker, dotyk_detektor, dotyk_detektor_zaloha, uhol_walker,
                 uhol_walker_zaloha, je_v_skoku, je_v_landingu, ready_to_jump, ready_to_eat, detektor_pad,
                 detektor_platforma, detektor_walker, do_huba, zradlo, scale_rex, trex_coll, oko, cas_level, huba,
                 panko_v_papuli, trvanie_cupenia, opasky, _game, dino_sputany_faza, dino_sputany_nastaveny,
                 typ_zradla, _ovladanie, bod_o_origin, pocet_kusnuti_skumavka, skumavka, bite, panko_pocitac,
                 cas_strop, zralok_je_enemy, zivot_zaloha, prve_nastavenie_zbrane, koef_spomalenia_vystup,
                 cas_vyplutia, predmet_zradlo, skutocny_predmet_v_hube, meno_predmetu, buduci_vypluty_predmet,
                 trvanie_zaseknutia, sila_posuvania, trvanie_zaseknuteho_cupenia, strop_y, trvanie_otvorenia_huby,
                 trpenie, idecko)
ENGINE_METHODS(dino_controller, nastav_input, nastav_orientaciu, nastav_polohu, nastav_polohu_pri_pade,
               nastav_cupenie, nastav_skok, nastav_uhol_schody, kukanie, nastav_koliziu_ragdoll, cekuj_zranie_panka,
               cekuj_zranie_predmetu, cekuj_kusnutie_predmetu, otvaranie_huby, prehltni_panka,
               nastav_zradlo_podla_panka, nastav_zradlo_podla_predmetu, vypluj_predmet, deaktivuj_predmet_zradlo,
               zahraj_maso, zahraj_rev_clovek, zahraj_rev_rex, vykonaj_poskodenie_kusnutim, rex_bolest, zomri,
               vytvor_ragdoll, nastav_lifebar, nastav_dino_sputany)
// After the person assembly (-100): the food display in the head is dressed
// and hidden by its own assembly before the rex switches that assembly off.
ENGINE_EXEC_ORDER(dino_controller, -90)
