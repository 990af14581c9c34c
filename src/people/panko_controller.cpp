/*
 * Runs one person of the crowd: it wakes when the rex comes near, runs from it, stumbles, is hurt,
 * falls as a ragdoll and gets up again. Start looks up the references and may switch the behaviour
 * off; after that fixed_update drives everything in a fixed order. Harm arrives as a changed
 * zivot, which kontroluj_zivot notices by comparing it with the previous step. A fall is a request
 * kept in spusti_odpadnutie: odpadni stores it and fixed_update hands it to odpadni2. While
 * ragdoll2 exists the living body is switched off, until preber_sa removes the ragdoll and
 * restores it.
 */
#include "people/panko_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/joint2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/tween.hpp"
#include "level/PlaySound.hpp"
#include "level/_game.hpp"
#include "level/_moje.hpp"
#include "people/nastav_panka_skript.hpp"
#include "people/okolie_panka.hpp"
#include "people/target_skript.hpp"
#include "people/zbierac_hodnot_rag.hpp"
#include "rex/dino_controller.hpp"
#include "rex/dotyk_pata.hpp"
#include "rex/dotyk_skript.hpp"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kVstavanieHore = 0.78f;  // a person that gets up stands this far above its lying hip
constexpr float kTichyRagdoll = 0.5f;    // a ragdoll's hip slower than this lies still
constexpr float kOstrov = 0.3f;          // still time of a short ragdoll ("ostrov")
constexpr float kSilaBehu = 20;          // running force
constexpr float kSilaSpacir = 25;        // walking force in a walk zone
constexpr float kRozpucenie = 51;        // life taken by the rex's foot
constexpr float kCasPadu = 0.5f;         // seconds of falling that end as a ragdoll
constexpr float kPodknutieMax = 1.5f;    // a stumble whose animation never showed ends by itself

bool obsahuje(const std::string& s, const char* k) { return s.find(k) != std::string::npos; }

const char* const kRise[] = {"panko_rise_chrbat", "panko_rise_brucho"};

// Finds a piece of the life bar. The bar is made late, so null is the normal answer for a person
// not yet hurt or marked, and callers must test for it.
Object* lifebar_cast(const engine::ObjRef& lb, const char* cesta) {
    Object* o = lb.get();
    return o ? o->find(cesta) : nullptr;
}

// "objekty/NAME" as the levels are laid out, else a plain "NAME" as the
// shared level scene places its borders.
Object* hranica(const char* meno) {
    if (Object* o = okolie_panka::najdi(std::string("objekty/") + meno)) return o;
    return okolie_panka::najdi(meno);
}

}  // namespace

// ---- helpers -------------------------------------------------------------------------

Object* panko_controller::najdi(const char* cesta) const { return go().find(cesta); }

bool panko_controller::anim_isplaying(const std::string& stav) const {
    engine::Animator* a = anim.get();
    return a && a->current_state(0) == stav;
}

// True while the animator is in transition towards the state. Together with anim_isplaying it
// covers a state from the moment it is chosen until it is left.
bool panko_controller::anim_willbeplaying(const std::string& stav) const {
    engine::Animator* a = anim.get();
    return a && a->next_state(0) == stav;
}

bool panko_controller::hra_rise() const {
    for (const char* s : kRise)
        if (anim_isplaying(s)) return true;
    return false;
}

// A person without a ground detector counts as being in the air.
bool panko_controller::na_zemi() const {
    dotyk_skript* d = dotyk_pad_skript.get();
    return d && d->dotyk;
}

bool panko_controller::rozhodnute() const { return ::_game::well_done_vybehlo || ::_game::failed_vybehlo; }

// The point people react to. With neither an aim point nor a rex it lies a million units to the
// right, far outside normal waking distances.
Vec3 panko_controller::poloha_miertika() const {
    if (Object* m = mieritko.get()) return m->position();
    if (Object* r = rex.get()) return r->position();
    return go().position() + Vec3(1e6f, 0, 0);
}

// Facing is a turn about y, 0 for right and 180 for left, not a mirrored scale. The flag and the
// rotation are set together here and must stay in step, since the forces, the ragdoll and the
// waking test read the flag.
void panko_controller::otoc(bool doprava) {
    facing_right = doprava;
    go().set_local_euler({0, doprava ? 0.0f : 180.0f, 0});
}

// ---- first active ------------------------------------------------------------------

void panko_controller::start() {
    // Makes the first kontroluj_zivot see no change, so the starting life is not taken for a
    // wound.
    zivot_zaloha = zivot;
    nastavenie = go().get_component<nastav_panka_skript>();
    arm2_ik = najdi("iks/arm2_ik");
    w_arm_ik = najdi("iks/w_arm_ik");
    w_arm2_ik = najdi("iks/w_arm2_ik");
    zbran = najdi("bones/hip_bone/torso_bone/zbran");
    // The armed side sets the holder's resting angle here.
    for (const engine::ObjRef* ik : {&w_arm_ik, &w_arm2_ik})
        if (Object* o = ik->get()) o->set_active(false);
    head = najdi("bones/hip_bone/torso_bone/head_bone/head_pref");
    bones = najdi("bones");
    iks = najdi("iks");
    anim = go().get_component<engine::Animator>();

    nastav_panka_skript* n = nastavenie.get();
    if (n && !n->zmrznuty && n->prva_animacia && anim) {
        // Each person starts its first animation at its own phase, so a crowd
        // does not move in step.
        engine::Animator* a = anim.get();
        std::string clip = n->prva_animacia.name;
        // The state is expected to carry the last part of the clip's path: "a/b/beh" gives "beh",
        // and a name without a slash is kept whole. If there is no such state, the animator is
        // asked which one plays the clip.
        std::string stav = clip.substr(clip.rfind('/') == std::string::npos ? 0 : clip.rfind('/') + 1);
        if (!a->has_state(stav)) stav = a->state_for_clip(clip);
        a->set_enabled(true);
        if (!stav.empty()) a->play(stav, 0, engine::rng().range(0, 1000) / 1000.0f);
    }

    if (go().lossy_scale().x < 0)
        _moje::print_red("POZOR! " + go().name() + " ma scale x=-1 treba prerobit na rotation y=180");
    // A person placed with y = 180 faces left. The angle is wrapped first, so 350 becomes -10 and
    // still counts as facing right.
    if (std::fabs(engine::wrap180(go().euler().y)) > 90) facing_right = false;

    rb = go().get_component<engine::Rigidbody2D>();
    if (Object* d = najdi("detektor_pad")) dotyk_pad_skript = d->get_component<dotyk_skript>();
    // The ragdoll template is shared (the wardrobe's); a copy is dressed as this person when it falls.
    ragdoll = n && n->ragdoll ? n->ragdoll.get() : najdi("ragdoll");
    if (Object* s = okolie_panka::najdi("strely")) strely_skript = s->get_component("vytvor_strely_skript");
    rex = okolie_panka::najdi("trex");
    if (Object* r = rex.get()) {
        dc = r->get_component<dino_controller>();
        if (Object* p = r->find("trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata"))
            dotyk_pata = p->get_component<::dotyk_pata>();
        mieritko = r->find("trex_anim/hips/spine/neck/head/mieritko");
        // Until the rex carries its aim point, its head stands for it.
        if (!mieritko) mieritko = r->find("trex_anim/hips/spine/neck/head");
    }
    lifebar = najdi("lifebar");  // none until the person is first hurt or marked (daj_lifebar)
    flames = najdi("flames");

    // Spreads the crowd out: a top speed of 5 becomes something between 4 and 6, drawn separately
    // for running forwards and backwards.
    max_rychlost *= engine::rng().range(0.8f, 1.2f);
    max_rychlost_dozadu *= engine::rng().range(0.8f, 1.2f);
    casovac_nastavenia_vzd = engine::rng().range(-4.0f, 0.0f);
    timer_strielanie = timer_strielanie_default;

    // The crowd sorter ("pankovia") lists its people here once it exists.
    if (Object* p = okolie_panka::najdi("pankovia")) zoradovac_pankov = p->get_component("zoradovac_pankov");
    _game = okolie_panka::hra();
    border_left = hranica("border_left");
    border_right = hranica("border_right");
    border_top = hranica("border_top");

    auto* moj = go().get_component<engine::Collider2D>();
    if (moj) {
        // People must be able to walk through the side borders, because cekuj_hranice detects an
        // escape by the person's position beyond them.
        for (const engine::ObjRef* b : {&border_left, &border_right})
            if (Object* o = b->get())
                for (auto* c : o->get_components_in_children<engine::Collider2D>(true))
                    engine::physics::ignore_collision(*moj, *c);
        // The rex wades through a living crowd (its mouth and feet deal with
        // people); only ragdolls are knocked about by its body.
        if (Object* r = rex.get())
            for (auto* c : r->get_components<engine::Collider2D>())
                if (!c->is_trigger) engine::physics::ignore_collision(*moj, *c);
    }
    if (Object* g = najdi("gramec")) ps = g->get_component<PlaySound>();
    // Looked up once. With a jetpack the falling logic is skipped, and a fall is refused while the
    // person is alive.
    ma_jetpack_ = go().get_component("jetpack_skript") != nullptr;

    // Comes last, so the references above are already found when the behaviour is switched on
    // later.
    if (n && (n->zmrznuty || n->neviditelny)) {
        set_enabled(false);
        if (engine::Rigidbody2D* b = rb.get()) b->simulated = false;
        if (n->neviditelny) {
            if (Object* b = bones.get()) b->set_active(false);
            if (Object* i = iks.get()) i->set_active(false);
        }
    }
}

// ---- every physics step -----------------------------------------------------------

void panko_controller::fixed_update() {
    Object* r = rex.get();
    vzd_rex = r ? std::fabs(go().position().x - r->position().x) : 1e6f;
    // A person that gets up in this step does nothing else in it: a fall asked
    // for while it lay comes in the next step.
    const bool lezal = ragdoll2.get() != nullptr;
    // The order matters: getting up comes first, then waking and the life check, which may ask for
    // a fall. That request is then taken further down in the same step if the person is standing.
    cekuj_odpadnutie();
    cekuj_hranice();
    nastav_aktivnost();
    kontroluj_zivot();
    odpadnuty = ragdoll2.get() != nullptr;
    // A pending fall lets even a person that has not been woken go on, so it can be knocked over
    // while idle. For a lying person the request stays stored.
    if ((!aktivny && spusti_odpadnutie == "nic") || odpadnuty || lezal) return;

    engine::Rigidbody2D* b = rb.get();
    // Getting up and landing hold the person where it is.
    bool drz = hra_rise() || anim_isplaying("panko_landing") || anim_willbeplaying("panko_landing") ||
               (anim_isplaying("panko_falling") && !padanie);
    for (const char* s : kRise) drz = drz || anim_willbeplaying(s);
    // The vertical speed is kept, so gravity still acts on a person held in place.
    if (drz && b) b->set_velocity({0, b->velocity().y});

    // (The armed side keeps its distance, aims and shoots here.)
    nastav_polohu_clovek();

    if (b) {
        Vec2 v = b->velocity();
        rychlost = std::fabs(v.x);
        // Speed measured along the way the person faces: moving at -3 while smer is -1 gives 3,
        // and being pushed backwards gives a negative value. The animator gets both this and its
        // absolute value.
        rychlost2 = v.x * smer;
        rychlost_y = v.y;
    }
    if (engine::Animator* a = anim.get()) {
        a->set_float("Speed", rychlost2);
        a->set_float("Speed_abs", std::fabs(rychlost2));
    }
    nastav_padanie();
    // (A lost person lifts its gun here.)
    cekuj_rozpucenie();
    cekuj_policecar();
    cekuj_ukazanie_sipky();
    cekuj_cas_padania();
    if (spusti_odpadnutie != "nic") {
        std::string s = spusti_odpadnutie;
        // "nic" means no request, while an empty string is a plain fall. It is cleared before the
        // call, so a fall that odpadni2 refuses is dropped instead of being tried again in each
        // step.
        spusti_odpadnutie = "nic";
        odpadni2(s);
        if (ragdoll2) return;
    }
    // (Armed and lost people turn here.)
    nastav_orientaciu_clovek();
}

// Counts down the time the ragdoll must lie still before the person gets up. trvanie_odpadnutia
// above zero means that a count is running.
void panko_controller::cekuj_odpadnutie() {
    if (trvanie_odpadnutia <= 0) return;
    Object* hip = hip_ragdoll2.get();
    if (!ragdoll2 || !hip) {
        // Somebody took the ragdoll away (a scene script, an explosion's
        // clean-up): nothing is left to get up from.
        trvanie_odpadnutia = 0;
        ragdoll2 = nullptr;
        hip_ragdoll2 = torso_ragdoll2 = nullptr;
        return;
    }
    // The person (its life bar and arrow) stays over its body while it lies.
    go().set_position(hip->position() + Vec3(0, kVstavanieHore, 0) - Vec3(0, 0, hip->position().z));
    auto* hrb = hip->get_component<engine::Rigidbody2D>();
    float v = hrb ? glm::length(hrb->velocity()) : 0;
    if (v < kTichyRagdoll) {
        trvanie_odpadnutia -= float(engine::Time::kFixedStep);
        // For a dead person preber_sa does nothing. The count has then run out, so later steps
        // leave at the first test and the corpse stays down.
        if (trvanie_odpadnutia <= 0) preber_sa();
    } else {
        // Any motion starts the count again, from this ragdoll's own still time.
        trvanie_odpadnutia = trvanie_tohto_;
    }
}

// Ends the level as failed when an unarmed person gets past a side border. Armed people may leave,
// and nothing is reported once the level is won or lost.
void panko_controller::cekuj_hranice() {
    nastav_panka_skript* n = nastavenie.get();
    if (n && n->typ_zbran != 0) return;
    if (rozhodnute()) return;
    // The person's root lies over its body while it is a ragdoll; a corpse
    // thrown past a border has not escaped.
    if (ragdoll2 && zivot <= 0) return;
    const Vec3 p = go().position();
    // Above the top border a person does not count as escaped, however far to the side it is.
    if (Object* t = border_top.get())
        if (p.y > t->position().y) return;
    ::_game* g = _game.get();
    Object* l = border_left.get();
    Object* rr = border_right.get();
    if (!g) return;
    if (l && p.x < l->position().x) {
        g->failed_prid("food escaped");
        g->ukaz_textbox("gone", false, true, "");
    } else if (rr && p.x > rr->position().x) {
        g->failed_prid("food escaped");
        g->ukaz_textbox("gone", true, true, "");
    }
}

// Wakes the person and ends its walk. Both walk directions must become zero, because
// nastav_aktivnost goes on testing an awake person until they are.
void panko_controller::zobud() {
    _moje::print_orange("nastavujem aktivnost " + go().name());
    aktivny = true;
    smer_spacir = smer_spacir_zaloha = 0;
    nastav_panka_skript* n = nastavenie.get();
    if (engine::Animator* a = anim.get()) {
        a->set_bool("no_walk", false);
        // A person standing still without a first animation keeps its animator as it is; for
        // others it is switched on.
        if (!(n && n->statik && !n->prva_animacia)) a->set_enabled(true);
    }
}

void panko_controller::nastav_aktivnost() {
    // A person that is awake but still walking in a zone is tested further, so that the rex's
    // approach can break off the walk.
    if (aktivny && smer_spacir == 0 && smer_spacir_zaloha == 0) return;
    nastav_panka_skript* n = nastavenie.get();
    Object* r = rex.get();
    if (!r) return;
    const Vec3 p = go().position();
    if (n && n->poschodovy != 0 && std::fabs(r->position().y - p.y) > n->poschodovy) return;
    const float d = poloha_miertika().x - p.x;
    const float vpredu = n ? n->vzd_aktivny : 7;
    const float vzadu = n ? n->vzd_aktivny_zozadu : 2;
    // With the person at x 6 facing right and the aim point at x 12, d is 6: in front, and within
    // the default 7, so it wakes. Facing left, the same 6 is behind and outside the default 2. A d
    // of exactly 0 counts as behind and wakes it too.
    const bool predo_mnou = (d > 0 && facing_right) || (d < 0 && !facing_right);
    if (predo_mnou && std::fabs(d) < vpredu) {
        // Must come before zobud, which sets smer_spacir to zero; a person surprised on a walk may
        // stumble.
        if (smer_spacir != 0) podkni_sa();
        zobud();
    } else if (!predo_mnou && std::fabs(d) < vzadu) {
        zobud();
    }
    if (aktivny && (anim_isplaying("panko_samba") || anim_isplaying("panko_samba2")))
        if (engine::Animator* a = anim.get()) a->play("panko_idle");
}

// Creates the bar on first use, so code that merely wants to hide or test it should read lifebar
// directly. Null if the person has no setup component.
Object* panko_controller::daj_lifebar() {
    if (!lifebar)
        if (nastav_panka_skript* n = nastavenie.get()) lifebar = n->urob_lifebar();
    return lifebar.get();
}

void panko_controller::ukaz_lifebar() {
    Object* lb = daj_lifebar();
    if (!lb) return;
    if (Object* bar = lb->find("bar_zaklad")) {
        Vec3 s = bar->local_scale();
        // The bar's width is the life as a fraction of 100: 49 gives 0.49, while 130 and -2 are
        // clamped to 1 and 0.
        s.x = std::clamp(zivot, 0.0f, 100.0f) / 100;
        bar->set_local_scale(s);
    }
    // A fade still running from the last wound would go on lowering the alpha that is set just
    // below.
    engine::tween::cancel(lifebar_tween_);
    for (const char* c : {"bar_zaklad", "bar_podklad"})
        if (Object* o = lb->find(c)) engine::set_alpha(*o, 1);
}

// Reacts to a change of zivot since the last step, whoever made it, so code that hurts a person
// just writes the field. Several wounds within one step are handled as one.
void panko_controller::kontroluj_zivot() {
    if (zivot != zivot_zaloha) {
        // True just in the step in which life runs out; afterwards the remembered value is no
        // longer above zero, so score and arrow are not given again for the same death.
        const bool zomrel = zivot <= 0 && zivot_zaloha > 0;
        if (zivot > 0) {
            // A wound wakes the person at any distance from the rex.
            aktivny = true;
            if (engine::Animator* a = anim.get()) a->set_enabled(true);
        }
        // Once the level is decided a death no longer shows the bar, scores or marks the corpse,
        // but the fall further down still happens.
        if (zivot > 0 || (zomrel && !rozhodnute())) {
            ukaz_lifebar();
            Object* lb = lifebar.get();
            if (zomrel && !rozhodnute()) {
                // Keeps cekuj_ukazanie_sipky from starting its own arrow; the corpse gets one when
                // the bar's fade is complete.
                sipka_ukazana = true;
                if (::_game* g = _game.get()) {
                    Vec3 p = lb ? lb->position() : go().position();
                    g->pridaj_score(100, p.x, p.y, true);
                }
            }
            if (lb) {
                // The callbacks hold a reference instead of a pointer because the bar may be
                // destroyed before the fade ends. The bar stays full for 0.2 s and fades over the
                // next 0.3 s.
                engine::ObjRef lr = lb;
                auto t = engine::tween::value(*this, 1.0f, 0.0f, 0.3, [lr](float a) {
                             if (Object* l = lr.get())
                                 for (const char* c : {"bar_zaklad", "bar_podklad"})
                                     if (Object* o = l->find(c)) engine::set_alpha(*o, a);
                         }).delay(0.2);
                if (zomrel) {
                    // An arrow marks the corpse once the bar has faded.
                    t.on_complete([lr] {
                        Object* sl = lifebar_cast(lr, "sipka_lifebar");
                        if (!sl) return;
                        sl->set_active(true);
                        if (Object* s = sl->find("sipka02")) {
                            engine::set_alpha(*s, 0);
                            engine::tween::alpha(*s, 1, 2);
                        }
                    });
                }
                // Kept so that ukaz_lifebar can cancel this fade when the next wound comes.
                lifebar_tween_ = t.id();
            }
        }
        // Life passing below two thirds or one third knocks the person over: 70 to 60 does, 60 to
        // 40 does not, 40 to 30 does again. A large wound that passes both marks asks for one
        // fall.
        const bool cez66 = zivot < 66 && zivot_zaloha > 66;
        const bool cez33 = zivot < 33 && zivot_zaloha > 33;
        if (cez66 || cez33 || zomrel) {
            nastav_panka_skript* n = nastavenie.get();
            // A living person already on the ground does not cry out again, nor does one that
            // cannot be felled.
            const bool lezi_zivy = ragdoll2 && zivot > 0;
            const bool neodpadne = n && n->neodpadnutelny && zivot > 0;
            if (!lezi_zivy && !neodpadne) zahraj_rev();
            odpadni("");
        }
    }
    zivot_zaloha = zivot;
}

// Moves an unarmed person by force and then caps its speed. Armed, motionless and falling people
// are left alone, as are those off screen that are not walking in a zone.
void panko_controller::nastav_polohu_clovek() {
    nastav_panka_skript* n = nastavenie.get();
    engine::Rigidbody2D* b = rb.get();
    if (!b || (n && (n->typ_zbran != 0 || n->statik)) || padanie) return;
    if (!(_moje::on_screen(go(), 4) || smer_spacir != 0)) return;
    smer = facing_right ? 1.0f : -1.0f;
    float k = 1;
    // rychlost was measured in the previous step. Each force is added while the person is below
    // its limit, and the cap below catches what overshoots.
    if (smer_spacir == 0 && rychlost < max_rychlost) {
        // The factor scales the cap by animation: with a top speed of 5, panko_plazenie allows
        // 0.5, panko_crawling 2.25, and a stumble back 0, which stops the person.
        if (anim_isplaying("panko_plazenie") || anim_isplaying("panko_plazenie_loop")) k = 0.1f;
        if (anim_isplaying("panko_crawling") || anim_isplaying("panko_crawling_loop")) k = 0.45f;
        if (anim_isplaying("panko_stumble_back")) k = 0;
        // A person running at the rex stops pushing once it is within 3 units of it.
        const bool samovrah_pri_rexovi = n && n->samovrah && vzd_rex <= 3;
        if (!hra_rise() && !samovrah_pri_rexovi) b->add_force({kSilaBehu * smer, 0});
    }
    // A walk is pushed on while slower than 0.3 of top speed, so with a top speed of 5 it hovers
    // around 1.5.
    if (smer_spacir != 0 && glm::length(b->velocity()) < 0.3f * max_rychlost)
        b->add_force({kSilaSpacir * smer_spacir, 0});
    if (rychlost > k * max_rychlost) b->set_velocity({k * max_rychlost * smer, b->velocity().y});
}

// Tracks falling and landing with padanie. It starts when the ground is lost while moving down, so
// the upward part of a jump or throw does not count, and it ends on touching the ground.
void panko_controller::nastav_padanie() {
    if (ma_jetpack_) return;
    engine::Rigidbody2D* b = rb.get();
    engine::Animator* a = anim.get();
    if (!b || !a) return;
    const bool zem = na_zemi();
    if (!zem && b->velocity().y < 0 && !padanie && !anim_isplaying("panko_landing")) {
        padanie = true;
        // A landing trigger left over from an earlier fall would otherwise end the new one at
        // once.
        a->reset_trigger("goto_panko_landing");
        a->set_trigger("goto_panko_falling");
    }
    if (zem && (padanie || anim_isplaying("panko_falling"))) {
        // Once: a landing already on its way needs no second trigger.
        if (!anim_willbeplaying("panko_landing")) a->set_trigger("goto_panko_landing");
        padanie = false;
    }
    // Idle means the fall is over, however that state was reached.
    if (anim_isplaying("panko_idle")) padanie = false;
}

void panko_controller::cekuj_rozpucenie() {
    ::dotyk_pata* p = dotyk_pata.get();
    nastav_panka_skript* n = nastavenie.get();
    // The foot names the object it is crushing, and each person compares that with itself.
    if (!p || p->rozpucenec.get() != &go() || (n && n->neodpadnutelny)) return;
    // With a toughness of 1, life goes from 100 to 49 and a second crushing kills; a toughness of
    // 2 takes 25.5. Zero is treated as 1 to avoid dividing by it.
    zivot -= kRozpucenie / (n && n->koef_vydrz != 0 ? n->koef_vydrz : 1.0f);
    odpadni("");
}

// While policecar_karo is set, the person is pushed sideways away from it at 3 units per second.
// This runs after nastav_polohu_clovek, so it replaces the running speed.
void panko_controller::cekuj_policecar() {
    Object* karo = policecar_karo.get();
    engine::Rigidbody2D* b = rb.get();
    if (!karo || !b) return;
    const Vec3 p = go().position();
    const Vec3 k = karo->position();
    b->set_velocity({p.x >= k.x ? 3.0f : -3.0f, b->velocity().y});
    const float hranica_odchodu = karo->parent() && obsahuje(karo->parent()->name(), "forklift") ? 1.0f : 2.5f;
    // Far enough away the link is dropped, which ends the push, and the person returns to the
    // front layer. The distance is 1 for a parent with "forklift" in its name, otherwise 2.5.
    if (glm::length(Vec2(k.x - p.x, k.y - p.y)) > hranica_odchodu) {
        policecar_karo = nullptr;
        _moje::zmen_hladinu(go(), "panko_vpredu");
        aktualna_hladina = "panko_vpredu";
    }
}

void panko_controller::cekuj_ukazanie_sipky() {
    Object* sl = lifebar_cast(lifebar, "sipka_lifebar");
    if (rozhodnute()) {
        // The flag makes the fade-out start once, not in each step after the level is decided.
        if (sipka_zamaskovana_na_konci) return;
        sipka_zamaskovana_na_konci = true;
        if (sl) {
            sl->set_active(false);
            if (Object* s = sl->find("sipka02")) engine::tween::alpha(*s, 0, 2);
        }
        return;
    }
    // A person playing one of these two states is marked with the arrow once, even if it was never
    // hurt; this is where its life bar may first be created.
    if (!sipka_ukazana && (anim_isplaying("panko_pstros") || anim_isplaying("panko_pstros2"))) {
        sipka_ukazana = true;
        sl = lifebar_cast(daj_lifebar(), "sipka_lifebar");
        if (sl) {
            sl->set_active(true);
            if (Object* s = sl->find("sipka02")) {
                engine::set_alpha(*s, 0);
                engine::tween::alpha(*s, 1, 2);
            }
        }
    }
}

// Must run after nastav_padanie, which sets padanie, and before fixed_update takes the request, so
// a long fall becomes a ragdoll in the same step. Landing or moving upwards restarts the count.
void panko_controller::cekuj_cas_padania() {
    if (ma_jetpack_) return;
    engine::Rigidbody2D* b = rb.get();
    if (padanie && b && b->velocity().y < 0) {
        cas_padania += float(engine::Time::kFixedStep);
        if (cas_padania > kCasPadu) {
            odpadni("pri_pade");
            zahraj_rev();
        }
    } else {
        cas_padania = 0;
    }
}

void panko_controller::nastav_orientaciu_clovek() {
    nastav_panka_skript* n = nastavenie.get();
    // A stumble is over when its animation has been left, however it was left
    // (a fall, a rise, a state played from outside), not only at its end.
    if (podknutie) {
        const bool v_podknuti = anim_isplaying("panko_stumble_back") || anim_willbeplaying("panko_stumble_back");
        cas_podknutia_ += float(engine::Time::kFixedStep);
        if (v_podknuti) bol_podknuty_ = true;
        // A stumble ends when its animation has been seen and left, when it has not appeared
        // within 1.5 s, or when there is no animator. Without the last two the flag could stay set
        // and the person would no longer turn.
        if ((bol_podknuty_ && !v_podknuti) || (!bol_podknuty_ && cas_podknutia_ > kPodknutieMax) || !anim)
            koniec_podknutia();
    }
    if ((n && (n->typ_zbran != 0 || n->statik)) || podknutie) return;
    const Vec3 p = go().position();
    const Vec3 m = poloha_miertika();
    // A dead zone against flipping to and fro under the rex's head. With the person at x 10 facing
    // left and the aim point not below it, x 9.7 changes nothing but 9.4 makes it turn right. If
    // the aim point is lower, the zone is 0.
    const float a = m.y < p.y ? 0.0f : 0.5f;
    if (smer_spacir != 0) {
        // In a walk zone the walk's direction decides the facing and the rex is ignored.
        if ((smer_spacir > 0) != facing_right) otoc(smer_spacir > 0);
        return;
    }
    if (!rex) return;  // nothing to turn away from
    // Turns towards the rex, the reverse of the rule below, and without stumbling.
    if (n && n->samovrah) {
        if (!facing_right && m.x > p.x + a) otoc(true);
        else if (facing_right && m.x < p.x - a) otoc(false);
        return;
    }
    if (!facing_right && m.x < p.x - a) {
        otoc(true);
        // Called after the turn, because a stumble flips the facing again: the person then faces
        // the rex until the stumble ends, and turns away afterwards.
        podkni_sa();
    } else if (facing_right && m.x > p.x + a) {
        otoc(false);
        podkni_sa();
    }
}

// Makes the person stumble if the draw gives 1 and it is not already stumbling or crawling. While
// podknutie is set, nastav_orientaciu_clovek does not turn it.
void panko_controller::podkni_sa() {
    if (_moje::random_range(1, 4) != 1) return;
    for (const char* s : {"panko_stumble_back", "panko_plazenie", "panko_plazenie_loop", "panko_crawling",
                          "panko_crawling_loop"})
        if (anim_isplaying(s)) return;
    podknutie = true;
    bol_podknuty_ = false;
    cas_podknutia_ = 0;
    if (engine::Animator* a = anim.get()) a->set_trigger("goto_panko_stumble_back");
    otoc(!facing_right);
}

// Clears the flag and both helpers together; odpadni2 calls it too, as a ragdoll cannot still be
// stumbling.
void panko_controller::koniec_podknutia() {
    podknutie = false;
    bol_podknuty_ = false;
    cas_podknutia_ = 0;
}

// ---- the ragdoll --------------------------------------------------------------------

void panko_controller::odpadni(std::string specifikacia) {
    if (ma_jetpack_ && zivot > 0) return;
    // Nothing falls here. The request waits for fixed_update, and a later one replaces an earlier
    // one, so the last specification counts.
    spusti_odpadnutie = std::move(specifikacia);
}

// Replaces the living person by a ragdoll: copy it, pose it from the living limbs, fit the joints,
// pass on the motion, then switch the living body off. The pose and speeds have to be taken before
// that last step.
void panko_controller::odpadni2(const std::string& specifikacia) {
    cas_padania = 0;
    nastav_panka_skript* n = nastavenie.get();
    ::dotyk_pata* pata = dotyk_pata.get();
    // Such a person is protected from the rex's foot while alive; other causes still knock it
    // over.
    if (n && n->neodpadnutelny && zivot > 0 && pata && pata->rozpucenec.get() == &go()) return;
    // One ragdoll at a time. A corpse whose count has run out is caught by the second test.
    if (trvanie_odpadnutia > 0 || ragdoll2) return;
    if (!ragdoll || !n) return;

    // start() switches these off for a hidden person; they are on again before the limbs' poses
    // are read.
    if (Object* b = bones.get()) b->set_active(true);
    if (Object* i = iks.get()) i->set_active(true);
    dvihanie_pusky = false;
    trvanie_tohto_ = specifikacia == "ostrov" ? kOstrov : trvanie_odpadnutia_default;
    trvanie_odpadnutia = trvanie_tohto_;

    Object* bordel = okolie_panka::najdi("bordel");
    Object* kopia = n->urob_ragdoll(go().position(), Vec3(0, facing_right ? 0.0f : 180.0f, 0), bordel);
    // If no copy is made the person stays standing, and cekuj_odpadnutie clears the count just set
    // in its next run, because it finds no ragdoll.
    if (!kopia) return;
    kopia->set_name("ragdoll2");
    kopia->set_active(true);
    ragdoll2 = kopia;
    hip_ragdoll2 = kopia->child("hip_ragdoll");
    torso_ragdoll2 = kopia->child("torso_ragdoll");
    koniec_podknutia();

    odhod_zbran();

    // Each body takes its living limb's pose, then its joint's limits are laid
    // around that pose, then it carries on with the limb's motion.
    std::vector<engine::Rigidbody2D*> tela = kopia->get_components_in_children<engine::Rigidbody2D>(true);
    // All bodies are placed before the joints are measured, since the angle of a hinge depends on
    // both bodies it links.
    for (engine::Rigidbody2D* t : tela) {
        auto* ts = t->go().get_component<target_skript>();
        Object* k = ts ? ts->koncatina.get() : nullptr;
        if (!k) continue;
        t->go().set_position(k->position());
        t->go().set_rotation(k->rotation());
    }
    for (engine::Rigidbody2D* t : tela) {
        auto* ts = t->go().get_component<target_skript>();
        Object* k = ts ? ts->koncatina.get() : nullptr;
        auto* zb = k ? k->get_component<zbierac_hodnot_rag>() : nullptr;
        if (auto* hj = t->go().get_component<engine::HingeJoint2D>()) {
            float rho = zbierac_hodnot_rag::relativny_uhol(*hj);
            float delta = rho - (zb ? zb->zvierac : 0);
            // Brings the difference back to the short way round: an angle of 170 against a stored
            // -170 gives 340, which becomes -20.
            if (delta > 180) delta -= 360;
            else if (delta < -180) delta += 360;
            const float L = hj->lower_angle, U = hj->upper_angle;
            // With limits -30 to 60 and a delta of 20, a person facing right gets -50 to 40.
            // Facing left the range is mirrored, so the ends swap and change sign: -40 to 50. The
            // lower limit stays the smaller one.
            if (facing_right) {
                hj->lower_angle = L - delta;
                hj->upper_angle = U - delta;
            } else {
                hj->lower_angle = -(U - delta);
                hj->upper_angle = -(L - delta);
            }
            // Switched on after the limits are in place, so the joint does not act with the
            // template's range.
            hj->set_enabled(true);
        }
        if (zb) {
            t->set_velocity(zb->vel);
            t->set_angular_velocity(zb->ang_vel);
        }
    }
    // The person's own object stays active, because fixed_update must go on counting the time
    // until it gets up.
    if (engine::Rigidbody2D* b = rb.get()) b->simulated = false;
    if (Object* b = bones.get()) b->set_active(false);

    if (specifikacia == "pri_pade") {
        // An upward force on the hands after a long drop.
        for (const char* h : {"hand_ragdoll", "hand2_ragdoll"})
            if (Object* o = kopia->child(h))
                if (auto* t = o->get_component<engine::Rigidbody2D>()) t->add_force({0, 15});
    } else if (specifikacia == "vozik") {
        engine::log::info("vozik");
        // Throws all the bodies the same way, replacing the limb speeds copied above, so it has to
        // come after them.
        for (engine::Rigidbody2D* t : tela) t->set_velocity({7, 3.5f});
    }
}

// Ends the ragdoll and puts the living person back where the body lies. The dead are refused,
// which leaves their ragdoll in place.
void panko_controller::preber_sa() {
    if (zivot <= 0) return;
    nastav_panka_skript* n = nastavenie.get();
    if (engine::Animator* a = anim.get()) a->set_enabled(true);
    if (n) {
        // A person that stood still before is free to move after its first fall.
        n->statik = false;
        // An armed person gets up parted from its gun; this must be set before the arms are chosen
        // below.
        if (n->typ_zbran > 0) n->stratenec = true;
    }
    Object* hip = hip_ragdoll2.get();
    Object* torso = torso_ragdoll2.get();
    if (hip) {
        Vec3 p = hip->position() + Vec3(0, kVstavanieHore, 0);
        p.z = 0;
        go().set_position(p);
    }
    if (engine::Rigidbody2D* b = rb.get()) {
        b->simulated = true;
        // The body kept the velocity it had when it fell; none of it is the
        // getting up's.
        b->set_velocity({0, 0});
    }
    if (Object* b = bones.get()) b->set_active(true);
    // Read before the ragdoll is destroyed. Without a torso, 90 stands in and selects the rise
    // from panko_rise_chrbat.
    float uhol = torso ? engine::wrap180(torso->euler().z) : 90;
    if (Object* k = ragdoll2.get()) engine::destroy(k);
    ragdoll2 = nullptr;
    hip_ragdoll2 = torso_ragdoll2 = nullptr;
    trvanie_odpadnutia = 0;
    // A torso at 30 degrees plays panko_rise_brucho, one at 150 or exactly 90 panko_rise_chrbat.
    // From here hra_rise holds the person in place until the animation ends.
    if (engine::Animator* a = anim.get()) a->play(std::fabs(uhol) < 90 ? "panko_rise_brucho" : "panko_rise_chrbat", 0, 0);
    if (Object* sl = lifebar_cast(lifebar, "sipka_lifebar")) sl->set_active(false);
    if (n) {
        // Arms and sorting are set again to match the new state, including a lost gun.
        n->nastav_ruky();
        n->nastav_hladiny(false);
    }
}

// ---- operations others call ------------------------------------------------------------

void panko_controller::zahraj_rev() {
    PlaySound* p = ps.get();
    if (!p) return;
    nastav_panka_skript* n = nastavenie.get();
    if (n && n->zena) p->zahraj_shot("rev_zena0" + std::to_string(_moje::random_range(1, 2)));
    else p->zahraj_shot("rev_muz0" + std::to_string(_moje::random_range(1, 5)));
}

void panko_controller::zahraj_shoot(std::string zvuk) {
    if (PlaySound* p = ps.get()) p->zahraj_shot(zvuk);
}

// Jerks the given object by 40 degrees about z and lets it swing back to 0 within 0.3 s, with its
// top going away from the rex. Without a rex it acts as if the rex were on the right.
void panko_controller::panko_bolest(Object& gg) {
    Object* r = rex.get();
    const bool rex_vpravo = !r || r->position().x >= gg.position().x;
    float s = rex_vpravo ? 1.0f : -1.0f;
    // A person facing left is turned 180 degrees about y, which reverses how a z rotation looks on
    // screen, so the sign is reversed too.
    if (!facing_right) s = -s;
    engine::ObjRef g = &gg;
    engine::tween::value(gg, 40 * s, 0.0f, 0.3, [g](float z) {
        if (Object* o = g.get()) {
            Vec3 e = o->local_euler();
            e.z = z;
            o->set_local_euler(e);
        }
    });
}

void panko_controller::odhod_zbran() {
    // Only an armed person that still holds its gun throws it; the gun side
    // of the behaviour does this.
}

// The fields and methods listed here are registered by name, so a renamed member must be renamed
// here as well. Working fields ending in an underscore, such as lifebar_tween_ and trvanie_tohto_,
// are not listed.
ENGINE_COMPONENT(panko_controller, zivot, zivot_zaloha, prave_zrany, aktivny, odpadnuty, vzd_min, vzd_max,
                 casovac_nastavenia_vzd, max_rychlost, max_rychlost_dozadu, trvanie_odpadnutia_default,
                 trvanie_odpadnutia, nastavenie, arm2_ik, w_arm_ik, w_arm2_ik, mieritko, zbran, zbran_akt, head,
                 bones, iks, anim, rb, rychlost, rychlost2, rychlost_y, facing_right, dotyk_pad_skript, padanie,
                 cas_padania, smer, ragdoll, ragdoll2, hip_ragdoll2, torso_ragdoll2, puska, ustie, puska_ragdoll,
                 strely_skript, rex, dc, vzd_rex, ps, lifebar, flames, smrt_uhorenim, cas_posledneho_vystrelu_rakety,
                 aktualna_hladina, dotyk_pata, policecar_karo, zoradovac_pankov, timer_strielanie,
                 timer_strielanie_default, panko_po_well_done_zoradeny, sipka_ukazana, border_left, border_right,
                 border_top, _game, smer_spacir, smer_spacir_zaloha, spusti_odpadnutie, cumitko, podknutie,
                 zbran_poriadne_nastavena, striela_davku, berem_pusku, dvihanie_pusky, sipka_zamaskovana_na_konci)
ENGINE_METHODS(panko_controller, odpadni, zahraj_rev, koniec_podknutia, odhod_zbran, zahraj_shoot)
