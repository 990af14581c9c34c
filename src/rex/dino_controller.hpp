#pragma once
// The rex ("trex"): the player's predator. A rigid body that code moves and
// turns, carrying the animated skeleton "trex_anim" with a body animator and,
// on the head, a mouth animator.
//
// Each frame it reads the controls (keyboard and mouse, or the touch sticks);
// each physics step it turns, walks, runs, walks backwards, jumps, falls,
// lands, crouches, drops through one-way platforms and tilts to slopes; after
// all per-frame work it aims its head at the aim marker "kukatko". The fields
// below are the rex's whole state, also what its mouth, bite, life and weapons
// use; other scripts read and write them directly.
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/tween/tween.hpp"
#include "level/_game.hpp"

class dotyk_skript;
class dotyk_platforma;
class _ovladanie;
class dotyk_walker;

class dino_controller : public engine::Component {
public:
    // Weapons and their stock.
    std::string zbran_rex = "none";                  // "none", "minigun", "firegun", "lasergun", "rocketgun"
    bool faza_nabijania = false;                     // a weapon is being mounted
    std::vector<engine::ObjRef> weapon_bary;         // HUD weapon bars in display order
    std::vector<std::string> weapon_bary_string;     // the level's stock: "minigun 40", ...
    int pocet_rakiet = 0;
    int pocet_striel_lasergun = 0;
    int pocet_striel_minigun = 0;
    int pocet_striel_firegun = 0;
    int pocet_striel_lasergun_original = 0;
    int pocet_striel_minigun_original = 0;
    int pocet_striel_firegun_original = 0;
    engine::ObjRef predmet_na_kukanie_po_well_done;  // what the rex looks at once the level has ended

    // Life.
    float zivot = 100;
    float zivot_original = 0;
    engine::ObjRef lifebar_rex, firebar, ammobar, laserbar, rocketbar;  // HUD bars
    engine::ObjRef minigun, lasergun, rocketgun;     // the mounted weapons under "hips"

    // The rig.
    engine::ObjRef ps;            // the rex's sound player: the child "gramec"
    engine::ObjRef kukatko;       // the aim marker (scene root "kukatko")
    engine::ObjRef bod_o;         // look origin of the head aim
    engine::ObjRef bod_otoc;      // turn reference point
    engine::ObjRef head_ik;       // target of the head's IK ("trex_anim/head_ik")
    engine::ObjRef controls, iks, control_hips;  // the IK control rig
    engine::ObjRef trex_anim, hips;              // the skeleton root and its hips

    bool facing_right = true;
    float facing_right_f = 1;     // +-1 copy of the facing
    float pridavok = 0;           // extra angle of the head aim, degrees
    float vzdialko = 3.5f;        // head reach from the look origin
    bool otvorenie_huby = false;  // the mouth button is held
    float move_x = 0, move_y = 0; // input, each -1, 0 or +1
    engine::Handle<engine::Rigidbody2D> rb;
    int smer = 1;                 // facing as +1 / -1
    float max_rychlost = 7.5f;    // top ground speed
    engine::Handle<engine::Animator> anim, anim_huba;  // body and mouth animators
    float speed = 0;              // signed speed over the ground (also the animator's "Speed")
    float speed_zaloha = 0;       // speed at the end of the last ground step
    float pohyb_dopredu = 1;      // +1 forwards, -1 walking backwards
    float trvanie_move_x = 0;     // seconds without horizontal input
    bool dino_cupi = false;       // crouching
    bool dotyk_poda = false;      // the body touches ground
    bool dotyk_poda_zaloha = false;
    bool dotyk_walker = false;    // the slope detector overlaps a slope
    bool dotyk_detektor = false;  // the ground detector below the feet touches ground
    bool dotyk_detektor_zaloha = false;
    float uhol_walker = 0;        // slope angle, degrees (0 = none)
    float uhol_walker_zaloha = 0;
    bool je_v_skoku = false;      // airborne
    bool je_v_landingu = false;   // landing triggered, landing animation not yet started
    bool ready_to_jump = true;    // the jump input was released since the last jump
    bool ready_to_eat = false;    // a bite may happen
    engine::ObjRef detektor_pad, detektor_platforma, detektor_walker;
    engine::ComponentRef do_huba;       // the mouth trigger's dotyk_huba
    engine::ObjRef zradlo;              // the eaten-person display in the head
    float scale_rex = 0;                // local scale x at start
    engine::ObjRef trex_coll;           // parent of the ragdoll bodies
    engine::ObjRef oko;                 // the dead eye
    float cas_level = 0;                // seconds of unpaused play
    engine::ObjRef huba;                // the mouth
    engine::ObjRef panko_v_papuli;      // the person held in the mouth
    float trvanie_cupenia = 0;          // seconds crouched on a one-way platform
    std::vector<engine::ObjRef> opasky; // weapon straps under "hips"
    engine::Handle<::_game> _game;      // the level controller on the main camera
    std::string dino_sputany_faza = "none";  // "none" or "sputany" (tied up)
    bool dino_sputany_nastaveny = false;
    std::string typ_zradla;             // "krv" or "metal"
    engine::Handle<::_ovladanie> _ovladanie;  // the touch controls, none without "ovladanie"
    engine::Vec2 bod_o_origin{0, 0};    // local position of the look origin (y 6.55 standing, 3.3 crouched)
    int pocet_kusnuti_skumavka = 0;
    engine::ObjRef skumavka, bite, panko_pocitac;  // the first day's tutorial objects
    float cas_strop = 0;                // seconds of smoothed head movement left after a ceiling correction
    bool zralok_je_enemy = false;
    float zivot_zaloha = 0;
    bool prve_nastavenie_zbrane = true;
    float koef_spomalenia_vystup = 1;   // speed factor on the current slope
    float cas_vyplutia = 0;
    engine::ObjRef predmet_zradlo;      // the held-thing display in the head
    engine::ObjRef skutocny_predmet_v_hube;
    std::string meno_predmetu;
    engine::ObjRef buduci_vypluty_predmet;
    float trvanie_zaseknutia = 0;       // seconds airborne while resting on ground
    float sila_posuvania = 70;          // horizontal driving force
    float trvanie_zaseknuteho_cupenia = 0;  // seconds in the crouch animation without crouch input
    float strop_y = 0;                  // world height of a low ceiling, 0 = none
    float trvanie_otvorenia_huby = 0;
    bool trpenie = false;               // pain flash running
    int idecko = 0;                     // id of the pain timer

    // Lifecycle, in the order it happens.
    void awake() override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void late_update() override;

    // Every frame.
    void nastav_input();
    // Every physics step, in this order.
    void nastav_orientaciu();
    void nastav_polohu();
    void nastav_polohu_pri_pade();
    void nastav_cupenie();
    void nastav_skok();
    void nastav_uhol_schody();
    // After all per-frame work: the head aim.
    void kukanie();

    // Every ragdoll collider solid (true) or a trigger (false).
    void nastav_koliziu_ragdoll(bool koliduj);

    // ---- the mouth (dino_controller_huba.cpp) ----
    // Every frame, in this order: a person, a thing to hold and a thing to
    // bite caught by the closing jaw, then opening and closing.
    void cekuj_zranie_panka();
    void cekuj_zranie_predmetu();
    void cekuj_kusnutie_predmetu();
    void otvaranie_huby();
    // Swallows the person held in the mouth: 250 points and one more eaten.
    void prehltni_panka();
    // The eaten-person display dressed as the caught person.
    void nastav_zradlo_podla_panka();
    // The held-thing display showing the model of the caught thing.
    void nastav_zradlo_podla_predmetu();
    void nastav_predmet_v_hube(engine::Object* tr);
    // Spits out (or swallows) what the mouth holds.
    void vypluj_predmet();
    void deaktivuj_predmet_zradlo();
    bool nieco_pri_hube() const;
    void zahraj_maso();
    void zahraj_rev_clovek();
    void zahraj_rev_rex();
    // What closing the jaw on a bite target does (bite damage).
    void vykonaj_poskodenie_kusnutim();

    // ---- life, pain and death (dino_controller_zivot.cpp) ----
    // A hit has lowered `zivot`: a grey flash (one per 0.2 s) and a cry (each hit).
    void rex_bolest();
    // Dies into the ragdoll; `dovod` is the failure reason shown 0.4 s later.
    void zomri(std::string dovod);
    void vytvor_ragdoll();
    // The life bar follows `zivot`; the first frame at 0 or below kills the rex.
    void nastav_lifebar();
    // The tied-up pose of the first day.
    void nastav_dino_sputany();

    bool anim_isplaying(std::string stav) const;
    bool anim_willbeplaying(std::string stav) const;
    bool anim_huba_isplaying(std::string stav) const;
    bool anim_huba_willbeplaying(std::string stav) const;

    // Cancels what was tweened on the rex on purpose: its tilt to a slope.
    // Delayed calls of the rex's other work are not touched.
    void zrus_tweeny_rexa();

    // The climbing test: on a slope tilted `uhol` degrees (0..360) the rex
    // facing `smer` goes uphill.
    static bool stupa(float uhol, int smer);
    // A touch-stick axis (-1..1) as movement: a third of the radius or more
    // gives +-1, less gives 0.
    static float os_paky(float os);

private:
    void kusni_kusavku_lano(engine::Object& kusavka);
    void otoc_vpravo();
    void otoc_vlavo();
    bool kurzor_nad_ovladanim() const;
    // The mouth button: the second stick with touch controls, else the left mouse button.
    bool tlacidlo_huby() const;
    // The mouth button came up this frame (mouse up, or the second stick's release flag).
    bool tlacidlo_huby_pustene() const;
    void zrus_pustenie_paky();
    // The mouth's trigger off, and on again 0.1 s later.
    void refresni_hubu();
    void zahraj(const std::string& zvuk);
    engine::Object* najdi(engine::Object* pod, const char* cesta, bool hlas = true) const;

    engine::Handle<dotyk_skript> dotyk_tela_;       // on the rex's body
    engine::Handle<dotyk_skript> dotyk_pada_;       // on "detektor_pad"
    engine::Handle<dotyk_platforma> platforma_tela_;
    engine::Handle<dotyk_platforma> platforma_detektora_;
    engine::Handle<::dotyk_walker> walker_;
    engine::Handle<engine::Collider2D> telo_;       // the body collider
    engine::tween::Id naklon_ = 0;                  // the tilt tween
    engine::tween::Id bolest_ = 0;                  // the pain timer (`idecko` holds its low bits)
    engine::Vec3 oko_v_hlave_{0, 0, 0};             // the dead eye's place in the head
};
