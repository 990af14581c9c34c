#pragma once
// One bullet of the spawner's ring ("strely/strela_N"). It carries every
// shot variant as a child and shows the one it was fired as; it flies
// straight along its x axis at `rychlost` plus the shooter's velocity and,
// on its first contact with something it may hit, applies the hit rules
// (below, in their order), shows sparks, dust or blood, plays a sound and is
// parked again at its birth place.
//
// Own bullets (fired by the rex) hurt people, ragdolls, meat, vehicles, the
// shark, tin barrels, bite-off pieces and breakable wood; bullets fired at
// the rex hurt only the rex, by their full strength. Ground and walls stop
// every bullet; one-way platforms (edges) and detectors do not.
//
// A bullet is reused: the ring may fire it anew while its last hit's
// delayed steps (parking, the variant switched off, sparks stopped, the
// flame layer put back) are still pending. Each firing raises `generacia`,
// and every delayed step acts only on the firing that made it.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include <functional>

#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
class ParticleSystem;
}
class PlaySound;
class dino_controller;

class strela_skript : public engine::Component {
public:
    float rychlost = 0;                 // current speed along the bullet's x axis
    float sila_strely = 20;             // damage of this shot
    bool v_pohybe = true;               // flying; a bullet that is not flying stands and hits nothing
    bool moja_strela = true;            // fired by the rex
    engine::ObjRef hlaven;              // the barrel it was fired from
    int typ_strely = 0;                 // variant type
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Vec3 povodna_poloha{0, 0, 0};  // where it was made; a recycled bullet is parked there
    engine::Handle<PlaySound> ps;       // on the child "gramec"
    engine::ObjRef prach, iskra, ziara, blood;  // dust "prach_sud", sparks "iskra" and their glow, "blood"
    engine::Handle<engine::ParticleSystem> prach_par, iskra_par, blood_par;
    engine::Handle<engine::Collider2D> strela_kol;  // the bullet's trigger
    engine::ObjRef aktualna_podstrela;  // the variant child shown
    engine::ObjRef trex;
    engine::Handle<dino_controller> dc;
    engine::Vec2 pridavok_rychlosti{0, 0};  // the shooter's velocity at firing, added every step
    engine::Handle<engine::ParticleSystem> fire_par;  // "strela13/Fire"
    int poradove_cislo_strely = 0;      // ordinal in the ring (1, 2, …)
    int generacia = 0;                  // raised at every firing; delayed steps check it

    void awake() override;
    void start() override;
    void fixed_update() override;
    void on_trigger_enter(engine::Collider2D& other) override;

    // Finds its children and the rex (also before its first frame: the ring
    // sets bullets up before they ever run).
    void najdi_casti();
    // The variant's renderer off now, the variant child off 0.75 s later.
    void deaktivuj_podstrely();
    // Parked: inactive, its own sprite on again, back at `povodna_poloha`.
    void presun_na_zac();
    // The flight ends here: not flying, invisible, parked after 1 s (flame) or 2 s.
    void stop();
    // What the hit does to the touched object (the evaluation rules).
    void vyhodnot_trafenie(engine::Object& trafeny);
    // A shot that leaves the rex at no life knocks its head (bullets and rockets).
    static void stuchni_hlavu_rexa(engine::Object& trex, engine::Vec2 sila);

private:
    // Runs `fn` after `sekundy` if this bullet has not been fired anew meanwhile.
    void neskor(double sekundy, std::function<void()> fn);
    void krv(engine::Vec3 kde);
    void prach_na_strele();
    engine::Vec2 rychlost_pri_zasahu_{0, 0};
    bool najdene_ = false;
};
