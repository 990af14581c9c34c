#pragma once
// The behaviour of one person ("panko…"), beside its assembly
// (`nastav_panka_skript`, which starts first and whose settings it reads).
//
// A person stands dormant, playing its first animation, until the rex comes
// near (in front, behind, within a height), its life changes, or a walk zone
// sets it walking. Awake, a civilian runs away from the rex (a suicidal one
// towards it), stumbles when it turns, crawls, falls when it leaves the
// ground, and becomes a ragdoll when it is hurt across a third of its life,
// stepped on, dropped for more than half a second or knocked over by others
// (`odpadni`). A ragdoll that lies still for `trvanie_odpadnutia_default`
// seconds gets up where its hip lies, if the person still lives; a dead one
// stays and an arrow marks it. A civilian past the level's left or right
// border fails the level with "food escaped".
//
// All the work happens in physics steps, in one fixed order (fixed_update).
// Other scripts hurt a person by lowering `zivot`; it reacts in its next step.
// The gun side (armed people, lost people going back for their guns) has its
// places in the step marked below and is not part of this file yet: until
// then an armed person keeps its distance band fields but does not move,
// aim or shoot.
//
// Caught by the rex (its mouth): the mouth sets `prave_zrany`, sets `zivot`
// to 0, calls `odhod_zbran()` when there is no ragdoll copy (otherwise it
// deactivates `ragdoll2`), deactivates the person and later destroys the
// person and `ragdoll2`. A deactivated person runs nothing, so none of this
// scores or screams here; a `ragdoll2` or its bodies ("…_ragdoll", each with
// `target_skript` naming the person) may be destroyed by others at any time
// and the person then simply has no ragdoll.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/tween/tween.hpp"

class nastav_panka_skript;
class dino_controller;
class dotyk_skript;
class dotyk_pata;
class PlaySound;
class _game;

class panko_controller : public engine::Component {
public:
    float zivot = 100;                  // life; others lower it to hurt the person
    float zivot_zaloha = 0;             // life as the last step saw it
    bool prave_zrany = false;           // seized by the rex's mouth
    bool aktivny = false;               // awake
    bool odpadnuty = false;             // a ragdoll copy exists this step
    float vzd_min = 0, vzd_max = 0;     // distance band an armed person keeps to the rex
    float casovac_nastavenia_vzd = 0;   // timer for asking for a new band
    float max_rychlost = 5;             // top running speed (x random 0.8-1.2 at start)
    float max_rychlost_dozadu = 2;      // top backing-off speed of armed people
    float trvanie_odpadnutia_default = 2.5f;  // seconds a ragdoll must lie still to get up
    float trvanie_odpadnutia = 0;       // still time left; > 0 while ragdolled
    engine::Handle<nastav_panka_skript> nastavenie;  // the assembly
    engine::ObjRef arm2_ik, w_arm_ik, w_arm2_ik;     // "iks/…" targets
    engine::ObjRef mieritko;            // the rex's aim point
    engine::ObjRef zbran, zbran_akt;    // weapon holder and the active weapon variant
    engine::ObjRef head;                // "bones/hip_bone/torso_bone/head_bone/head_pref"
    engine::ObjRef bones, iks;          // the skeleton and the IK root
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Rigidbody2D> rb;
    float rychlost = 0;                 // |vx|
    float rychlost2 = 0;                // vx along the facing (forward speed)
    float rychlost_y = 0;               // vy
    bool facing_right = true;           // rotation y 0 (right) or 180 (left)
    engine::Handle<dotyk_skript> dotyk_pad_skript;  // ground detector "detektor_pad"
    bool padanie = false;               // falling
    float cas_padania = 0;              // seconds spent falling downwards
    float smer = 1;                     // +1 facing right, -1 facing left
    engine::ObjRef ragdoll;             // the inactive ragdoll template (shared: the wardrobe's)
    engine::ObjRef ragdoll2;            // the live ragdoll copy, or none
    engine::ObjRef hip_ragdoll2, torso_ragdoll2;  // its hip and torso bodies (of the current copy)
    engine::ObjRef puska, ustie, puska_ragdoll;   // gun sprite, muzzle, thrown gun
    engine::ComponentRef strely_skript;           // the projectile spawner on "strely"
    engine::ObjRef rex;                 // "trex"
    engine::Handle<dino_controller> dc;
    float vzd_rex = 0;                  // |x - rex x|, every step
    engine::Handle<PlaySound> ps;       // sound player on "gramec"
    engine::ObjRef lifebar, flames;     // the life bar exists once first needed
    bool smrt_uhorenim = false;         // died by fire
    float cas_posledneho_vystrelu_rakety = 0;
    std::string aktualna_hladina = "panko_vpredu";  // current sorting layer
    engine::Handle<::dotyk_pata> dotyk_pata;        // the rex's heel detector
    engine::ObjRef policecar_karo;      // body of the vehicle the person just left
    engine::ComponentRef zoradovac_pankov;          // the crowd sorter on "pankovia"
    float timer_strielanie = 0, timer_strielanie_default = 0.4f;
    bool panko_po_well_done_zoradeny = false;
    bool sipka_ukazana = false;         // the arrow over this person has been shown
    engine::ObjRef border_left, border_right, border_top;
    engine::Handle<::_game> _game;      // the level controller
    float smer_spacir = 0;              // walk direction -1/0/+1 given by a walk zone
    float smer_spacir_zaloha = 0;       // and its saved copy
    std::string spusti_odpadnutie = "nic";  // pending ragdoll request; "nic" = none
    engine::ObjRef cumitko;             // aim target
    bool podknutie = false;             // stumbling
    bool zbran_poriadne_nastavena = false, striela_davku = false, berem_pusku = false, dvihanie_pusky = false;
    bool sipka_zamaskovana_na_konci = false;  // the arrow was hidden at the end of the level

    void start() override;
    void fixed_update() override;

    // Asks for a ragdoll, made at the end of the next step: "" plain,
    // "pri_pade" after a fall (hands thrown up), "ostrov" short (0.3 s still
    // time), "vozik" thrown from a cart. Ignored by a living jetpack flyer.
    void odpadni(std::string specifikacia);
    // A man's or a woman's scream, at random.
    void zahraj_rev();
    // A flinch of `gg` away from the rex, fading over 0.3 s.
    void panko_bolest(engine::Object& gg);
    // The end of the stumble (an event at the end of "panko_stumble_back").
    void koniec_podknutia();
    // Throws the gun away (armed people; nothing for the unarmed).
    void odhod_zbran();
    // Animation events: a sound of the person's "gramec".
    void zahraj_shoot(std::string zvuk);

    // Whether the current / next state of layer 0 is `stav`.
    bool anim_isplaying(const std::string& stav) const;
    bool anim_willbeplaying(const std::string& stav) const;

    // The steps, in the order they run.
    void cekuj_odpadnutie();      // ragdoll still time
    void cekuj_hranice();         // escaping past a border
    void nastav_aktivnost();      // waking
    void kontroluj_zivot();       // life, its thresholds and death
    void nastav_polohu_clovek();  // civilian movement
    void nastav_padanie();        // falling
    void cekuj_rozpucenie();      // under the rex's foot
    void cekuj_policecar();       // walking away from a police car
    void cekuj_ukazanie_sipky();  // the arrow over the person
    void cekuj_cas_padania();     // a long fall ends as a ragdoll
    void nastav_orientaciu_clovek();
    // Makes the ragdoll copy with the request text.
    void odpadni2(const std::string& specifikacia);
    // Gets up from the ragdoll where its hip lies (the living only).
    void preber_sa();
    // With a chance of 1 in 4, trips and turns round.
    void podkni_sa();

private:
    void zobud();
    void otoc(bool doprava);
    void ukaz_lifebar();
    engine::Object* daj_lifebar();  // the life bar, copied in the first time it is needed
    bool rozhodnute() const;  // the level has been won or lost
    bool hra_rise() const;
    bool na_zemi() const;
    engine::Object* najdi(const char* cesta) const;
    engine::Vec3 poloha_miertika() const;

    float trvanie_tohto_ = 0;       // the still time chosen for the current ragdoll
    bool bol_podknuty_ = false;     // the stumble's animation has been seen
    float cas_podknutia_ = 0;       // seconds since the stumble was asked for
    bool ma_jetpack_ = false;
    engine::tween::Id lifebar_tween_ = 0;  // the life bar's fade
};
