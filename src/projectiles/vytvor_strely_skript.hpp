#pragma once
// The projectile spawner on the scene object "strely": everything that
// shoots fires through it. It keeps a ring of `pocet_striel` + 1 reusable
// bullets copied from its child template "strela" (the template is then
// destroyed; copies are named "strela_1", "strela_2", …) and fires element 0,
// which then moves to the back, so with every bullet in flight the oldest is
// fired anew. Rockets are fresh copies of its children "raketa01" (type 1)
// and "raketa02" (type 2), put under "bordel".
//
// Callers: the rex's weapons (own shots: types 11, 12, 13 and rockets of
// type 1), armed people, turrets, tanks, cannons, bombers and the hydra.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class vytvor_strely_skript : public engine::Component {
public:
    int pocet_striel = 50;                  // ring size minus one
    engine::ObjRef vzor;                    // the bullet template (child "strela"), until the ring is built
    std::vector<engine::ObjRef> strely_list;  // the ring; element 0 is fired next
    engine::ObjRef aktualna_podstrela;      // the variant child shown by the last set-up
    int poradove_cislo_strely = 1;          // ordinal of the next bullet made
    engine::ObjRef vzor_raketa;             // the rocket template used last

    void start() override;

    // Builds the ring once (also when a shooter fires before this spawner's
    // first frame).
    void postav_kruh();
    // Fires one bullet of `typ_strely` from the barrel `hlaven`, adding the
    // shooter's velocity every step; its strength is the variant's times
    // `koeficient_sily_strely`. An own shot shakes the camera lightly.
    void vypusti_strelu(engine::Object& hlaven, int typ_strely, bool moja_strela, float pridavok_rychlosti_x,
                        float pridavok_rychlosti_y, float koeficient_sily_strely);
    // Shows the variant of `typ_strely` on `strela` (the others off) and
    // gives the bullet its speed, strength, side and velocity addition; its
    // trails start afresh and its earlier firing's pending steps lapse.
    void nastav_strelu(engine::Object& strela, int typ_strely, bool moja_strela, float pridavok_rychlosti_x,
                       float pridavok_rychlosti_y, float koeficient_sily_strely);
    // Fires a rocket of `typ_rakety` (1: "raketa01", 2: "raketa02", other:
    // the template used last) from the barrel; returns the copy.
    engine::Object* vypusti_raketu(engine::Object& hlaven, int typ_rakety, bool moja_strela,
                                   float pridavok_rychlosti_x, float pridavok_rychlosti_y, bool navigovana);

private:
    bool postaveny_ = false;
    bool fire_13_ = false;  // level 13: flames drawn in front of people
};
