#pragma once
// Person assembly, on every person ("panko…"). The person's rig carries every
// body, hair, clothing and weapon variant at once; when the person first
// becomes active this component picks its look (hand-set type numbers, or a
// row of one of three look tables), keeps the matching sprites and removes the
// others, gives the person its own band of 200 sorting orders so that people
// never interleave, shows bare arms or weapon arms, and counts the person
// towards the level's number of people to eat.
//
// A copy whose name contains "zradlo" (the rex's food display) is never
// counted, keeps every variant (only hides the ones it does not show), draws on
// the layer "zradlo" at base order -500 and is re-dressed as each bitten person.
//
// The variant sprites are not carried by every person: they wait in a wardrobe
// (`satnik`, a resource loaded once), and the first build copies the pieces of
// the look into the person's empty prefs (every piece, for the food display).
// What a person needs only now and then is copied from the wardrobe when it is
// first needed: a weapon variant when the person gets that gun, the ragdoll
// when it falls (`urob_ragdoll`), the life bar when it is first hurt or marked
// (`urob_lifebar`). Each looks, sorts and layers as if the person had carried
// it from the start.
//
// Start order: runs before the person's behaviour (`panko_controller`), which
// reads the type strings, and after the level controller, which seeds the
// shared counters below when a level starts.
#include <string>
#include <vector>

#include "engine/core/asset_ref.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class nastav_panka_skript : public engine::Component {
public:
    int cislo_doplnku = 1;  // running offset for accessory sorting orders
    // "clovek", "policajt" or "robos": the look comes from that table; anything
    // else keeps the hand-set types. Becomes "hra je spustena" once dressed.
    std::string automatika;
    // Look tables, one row per look: typ, typ_ciapka, typ_vlasy, typ_kosela,
    // typ_gate, typ_topanky.
    std::vector<std::vector<int>> pole_robos = {
        {1, 7, 1, 10, 5, 1}, {2, 7, 0, 34, 25, 1}, {3, 0, 0, 34, 29, 1},
        {3, 7, 0, 25, 25, 1}, {4, 8, 0, 0, 28, 1}, {1, 8, 1, 30, 5, 1}};
    std::vector<std::vector<int>> pole_policajt = {
        {1, 0, 1, 6, 6, 3},   {2, 0, 3, 8, 8, 1},    {3, 0, 0, 23, 23, 3},  {5, 0, 10, 6, 3, 3},
        {4, 0, 16, 26, 26, 1}, {2, 0, 17, 23, 26, 3}, {6, 0, 14, 23, 8, 1},  {1, 0, 0, 28, 28, 4},
        {3, 0, 1, 6, 6, 3},   {1, 2, 1, 6, 6, 3},    {2, 11, 3, 8, 8, 1},   {5, 11, 10, 6, 3, 3},
        {3, 2, 0, 23, 23, 3}, {4, 11, 16, 26, 26, 1}, {2, 2, 17, 23, 26, 3}, {6, 2, 14, 23, 8, 1},
        {1, 11, 0, 28, 28, 4}, {3, 2, 1, 6, 6, 3}};
    std::vector<std::vector<int>> pole_clovek = {
        {1, 0, 1, 1, 1, 1},     {2, 0, 2, 2, 3, 3},     {5, 0, 8, 11, 11, 5},   {3, 0, 4, 3, 26, 3},
        {4, 0, 6, 9, 9, 4},     {6, 0, 9, 12, 13, 6},   {4, 0, 16, 10, 10, 5},  {1, 0, 18, 21, 22, 1},
        {2, 0, 1, 22, 29, 5},   {7, 0, 11, 13, 31, 6},  {3, 0, 7, 15, 29, 1},   {1, 0, 3, 16, 11, 5},
        {6, 0, 12, 32, 12, 6},  {2, 0, 6, 27, 27, 4},   {3, 0, 0, 29, 23, 3},   {1, 0, 0, 30, 30, 5},
        {5, 0, 10, 31, 33, 6},  {7, 0, 15, 22, 11, 6}};
    float koef_vydrz = 1;        // toughness: bullets and being stepped on hurt less
    bool neviditelny = false;    // hidden (a passenger): behaviour, physics, bones and IK off
    bool zmrznuty = false;       // frozen: behaviour and physics off, bare arms until unfrozen
    bool samovrah = false;       // walks towards the rex instead of away
    std::string pociatocna_hladina = "panko_vpredu";  // first sorting layer of the person
    int typ = 1;                 // body type 1-7; above 4 is a woman
    int typ_ciapka = 0;          // cap (0 none)
    int typ_vlasy = 0;
    int typ_kosela = 0;          // shirt
    int typ_gate = 0;            // trousers
    int typ_topanky = 0;         // shoes
    int typ_zbran = 1;           // weapon type; 0 unarmed
    int zbran_po_odmrznuti = 1;  // weapon type of a frozen person once unfrozen
    bool kukanie_na_rexa = true; // turns head and gun towards the rex
    engine::ClipRef prva_animacia;  // state to start in; none: the animator's default
    bool statik = false;         // stands still
    bool neodpadnutelny = false; // the rex's feet neither hurt nor fell it while alive
    float vzd_aktivny = 7;       // how near in front the rex wakes the person
    float vzd_aktivny_zozadu = 2;  // how near behind
    float poschodovy = 0;        // largest height difference that still wakes; 0 any
    bool stratenec = false;      // armed person parted from its gun, going back for it
    int cislo_hladiny = 0;       // base sorting order of this person
    std::string typ_string, typ_vlasy_string, typ_kosela_string, typ_gate_string, typ_topanky_string,
        typ_ciapka_string, typ_zbran_string;
    // The rig's sprites for the current body type and weapon.
    engine::ObjRef hip, torso, head, arm, lowerarm, hand, arm2, lowerarm2, hand2, leg, lowerleg, foot, leg2,
        lowerleg2, foot2, w_arm, w_lowerarm, w_hand, w_arm2, w_lowerarm2, w_hand2;
    bool zena = false;
    engine::ObjRef arm_bone, arm2_bone, w_arm_bone, w_arm2_bone;  // bare-arm and weapon-arm roots
    engine::ObjRef zbran;  // holder of the weapon variants "zbranWW"
    engine::ObjRef ragdoll, hip_ragdoll, torso_ragdoll, head_ragdoll, arm_ragdoll, lowerarm_ragdoll, hand_ragdoll,
        arm2_ragdoll, lowerarm2_ragdoll, hand2_ragdoll, leg_ragdoll, lowerleg_ragdoll, foot_ragdoll, leg2_ragdoll,
        lowerleg2_ragdoll, foot2_ragdoll;
    bool hladina_prvykrat_nastavena = false;  // the first layer has been handed to the behaviour
    // The wardrobe (a resource) the pieces of the look are copied from; none:
    // the rig carries every variant itself and keeps only those that fit.
    std::string satnik;

    // Shared by the people of a level; the level controller seeds them when a
    // level starts.
    static int poradove_clovek;       // row counters of the three look tables
    static int poradove_policajt;
    static int poradove_robos;
    static int poradove_cislo_panka;  // ordinal of the next person to start

    void awake() override;  // the life bar goes transparent; a frozen person takes its later weapon
    void start() override;  // counts the person, takes the next band, builds it

    // Builds the person: variables, layers, variant sprites, arms; a food
    // display deactivates itself afterwards.
    void nastav_panka(bool vratane_neaktivnych);
    void nastav_premenne();
    void nastav_automatiku();
    void nastav_stringy();
    void nastav_hladiny(bool vratane_neaktivnych);
    void nastav_obrazky();
    // Bare arms or weapon arms, after the person gains or loses its gun.
    void nastav_ruky();
    // Shows the weapon variant of `typ_zbran_string`, hides the others.
    void prekresli_zbran();
    void odmrzni();

    // A ragdoll copy dressed, layered and sorted as this person, its bodies
    // naming this person and its limbs; inactive, under `rodic`. Its part
    // sprites become `hip_ragdoll` … `foot2_ragdoll`. Null without a wardrobe.
    engine::Object* urob_ragdoll(const engine::Vec3& poloha, const engine::Vec3& natocenie, engine::Object* rodic);
    // The person's life bar ("lifebar"), copied in, transparent and sorted,
    // the first time it is asked for.
    engine::Object* urob_lifebar();

private:
    bool je_zradlo() const;
    bool sedi(const engine::Object& o) const;  // a variant sprite that fits the look (others: always)
    engine::Object* vzor(const std::string& cesta) const;  // an object of the wardrobe
    void oblec();                              // the first build's copy from the wardrobe
    void zabezpec_zbran();                     // the weapon variant of typ_zbran_string is there
    void zorad_zbran(engine::Object& variant) const;
    void zorad_lifebar() const;
    void pripoj_ik(engine::Object& variant) const;
    std::string vrstva_tela() const;           // the layer the person's body is drawn on now
    // The variant pass of nastav_obrazky over `koren`'s sprites; pieces that do not fit go to `na_znicenie`.
    void prejdi_obrazky(engine::Object& koren, std::vector<engine::Object*>* na_znicenie);
    bool oblecene_ = false;
    int doplnok_po_zivom_ = 1;                 // accessory offset where the living rig's pass ended
    engine::Object* najdi(const std::string& path) const;
    void nastav_poradie(engine::Object* o, int order) const;
};
