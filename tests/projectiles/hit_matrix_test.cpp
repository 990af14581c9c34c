// Every bullet type, own and enemy, against every kind of target the hit
// rules know: damage, stop or pass, the effect and the sound.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mechanisms/rozbitie.hpp"
#include "people/nastav_panka_skript.hpp"
#include "people/panko_controller.hpp"
#include "people/target_skript.hpp"
#include "projectiles_fixture.hpp"
#include "vehicles/auto_skript.hpp"
#include "vehicles/plynova_bomba.hpp"
#include "vehicles/zralok_skript.hpp"

using engine::Object;
using engine::Vec3;

namespace {

// STOP asks for a bullet at rest close to the target, PASS for one still in flight beyond it; the
// loop at the end of the test reads both from v_pohybe and x.
enum Koniec { STOP, PASS };
// The effect fixes the sound too: ISKRA goes with a metal sound, PRACH with hit_zem, KRV and
// ZIADNY with neither.
enum Efekt { ZIADNY, ISKRA, PRACH, KRV };

// Where the built targets stand, high enough for the barrel to be set level with them.
const Vec3 kCiel{10, 9, 0};

}  // namespace

class HitMatrixTest : public ProjTest {
public:
    void SetUp() override {
        ProjTest::SetUp();
        // Set before the first shot, since the rows for people, meat and the active shark expect
        // the blood particles to play.
        engine::store().set_int("bleeding", 1);
        panko = find("panko01");
        pc = panko->get_component<panko_controller>();
        // Halves what the person loses: an own hit takes the ragdoll's owner from 100 to 80, but
        // this person only to 90.
        panko->get_component<nastav_panka_skript>()->koef_vydrz = 2;
    }
    Object* panko = nullptr;
    panko_controller* pc = nullptr;
};

// One row of the matrix. Its functions run afresh for each type and side, so postav has to bring
// the target back to the same start every time.
struct Ciel {
    const char* meno;
    // Builds the target (or picks a scene one); returns what the bullet is fired at.
    std::function<Object*(HitMatrixTest&)> postav;
    // What an own / an enemy bullet does, for a type (13 is the flame).
    std::function<Koniec(int typ, bool moja)> koniec;
    // Separate from koniec because the two can differ: a flame stops at the ground but raises no
    // dust.
    std::function<Efekt(int typ, bool moja)> efekt;
    // Checks after the hit; `t` is the target.
    std::function<void(HitMatrixTest&, Object* t, int typ, bool moja)> over;
};

TEST_F(HitMatrixTest, EveryBulletTypeOwnAndEnemyAgainstEveryTarget) {
    // The side alone decides here, so an own flame stops like any other own bullet.
    auto own_stops = [](int, bool moja) { return moja ? STOP : PASS; };
    auto all_pass = [](int, bool) { return PASS; };
    auto none = [](int, bool) { return ZIADNY; };
    // In these three rules the flame leaves no mark: own type 1 on metal gives ISKRA, own type 13
    // gives ZIADNY.
    auto own_metal = [](int typ, bool moja) { return moja && typ != 13 ? ISKRA : ZIADNY; };
    auto own_blood = [](int typ, bool moja) { return moja && typ != 13 ? KRV : ZIADNY; };
    auto own_dust = [](int typ, bool moja) { return moja && typ != 13 ? PRACH : ZIADNY; };
    // For targets that stop both sides, so enemy bullets raise dust as well.
    auto dust = [](int typ, bool) { return typ != 13 ? PRACH : ZIADNY; };
    auto nic = [](HitMatrixTest&, Object*, int, bool) {};

    const std::vector<Ciel> ciele = {
        {"a person (koef_vydrz 2)",
         [](HitMatrixTest& t) {
             // The same scene person takes all ten shots. Without this reset the second own hit
             // would leave 80, not 90.
             t.pc->zivot = 100;
             t.pc->aktivny = false;
             auto* b = t.panko->get_component<engine::Rigidbody2D>();
             b->set_position({12, 0.9f});
             b->set_velocity({0, 0});
             t.step(1);
             // Set again after the step, so that whatever the step moved is undone before the
             // shot.
             t.panko->set_position({12, 0.9f, 0});
             return t.panko;
         },
         own_stops, own_blood,
         [](HitMatrixTest& t, Object*, int, bool moja) {
             EXPECT_FLOAT_EQ(t.pc->zivot, moja ? 90.f : 100.f);
             // Woken by the hit (an enemy bullet leaves the life alone; the person may be awake already).
             if (moja) EXPECT_TRUE(t.pc->aktivny);
         }},
        {"a ragdoll part",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("hip_ragdoll_t", kCiel);
             // Damage to the part is read from the person it points at, panko03, whose life is
             // refilled for each shot.
             o->add_component<target_skript>()->target = t.find("panko03");
             t.find("panko03")->get_component<panko_controller>()->zivot = 100;
             return o;
         },
         own_stops, own_blood,
         [](HitMatrixTest& t, Object* o, int, bool moja) {
             EXPECT_FLOAT_EQ(t.find("panko03")->get_component<panko_controller>()->zivot, moja ? 80.f : 100.f);
             // Pushed along the bullet's flight.
             if (moja) EXPECT_GT(o->get_component<engine::Rigidbody2D>()->velocity().x, 0.f);
         }},
        {"meat", [](HitMatrixTest& t) { return t.stand_in("kus_maso", kCiel); }, own_stops, own_blood,
         [](HitMatrixTest&, Object* o, int, bool moja) {
             EXPECT_EQ(o->get_component<engine::Rigidbody2D>()->velocity().x > 0, moja);
         }},
        {"a detector", [](HitMatrixTest& t) { return t.stand_in("panko_detektor", kCiel, {1, 1}, true, nullptr, true); },
         all_pass, none, nic},
        {"a car body",
         [](HitMatrixTest& t) {
             // The script sits on the parent and the collider on the child, so the damage must
             // climb from the part hit to the car: 100 - 20 / 2 = 90.
             Object* a = t.eng->create_object("auto_t");
             a->add_component<auto_skript>()->koef_vydrz = 2;
             Object* k = t.stand_in("karoseria", kCiel, {1, 1}, false, a);
             k->add_component<engine::SpriteRenderer>()->sorting_layer = "panko_vzadu";
             return k;
         },
         own_stops, own_metal,
         [](HitMatrixTest&, Object* k, int, bool moja) {
             EXPECT_FLOAT_EQ(k->parent()->get_component<auto_skript>()->zivot, moja ? 90.f : 100.f);
         }},
        {"a wreck, ordinal divisible by 3",
         [](HitMatrixTest& t) {
             t.next_bullet_where([](int n) { return n % 3 == 0; });
             return t.stand_in("vrak", kCiel);
         },
         [](int typ, bool moja) { return moja && typ != 13 ? STOP : PASS; }, own_metal, nic},
        {"a wreck, ordinal not divisible by 3",
         [](HitMatrixTest& t) {
             // Own bullets pass as well here: of the ordinals 1 to 6, just 3 and 6 would hit the
             // wreck.
             t.next_bullet_where([](int n) { return n % 3 != 0; });
             return t.stand_in("vrak", kCiel);
         },
         all_pass, none, nic},
        {"a static tin barrel", [](HitMatrixTest& t) { return t.stand_in("sud_plechovy_t", kCiel, {0.6f, 0.9f}, true); },
         own_stops, own_metal, nic},
        {"a bite-off piece", [](HitMatrixTest& t) { return t.stand_in("kusavka_t", kCiel, {0.6f, 0.6f}, true); },
         own_stops, own_metal,
         [](HitMatrixTest& t, Object* o, int, bool moja) {
             // An own hit destroys the piece, so the pointer may arrive as null and has to be
             // tested before it is used.
             EXPECT_EQ(o == nullptr || o->destroyed(), moja);
             EXPECT_EQ(t.find("bordel/crepiny_auto_kopia_zdroje") != nullptr, moja);
         }},
        {"polygon ground",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("zem_t", kCiel, {0.6f, 2}, true);
             o->set_tag("poda");
             return o;
         },
         [](int, bool) { return STOP; }, dust, nic},
        {"edge ground",
         [](HitMatrixTest& t) {
             Object* o = t.eng->create_object("zem_hrana");
             o->set_tag("poda");
             o->set_position(kCiel);
             // A vertical edge from y 8 to y 10, right across a bullet flying at y 9. It has the
             // polygon ground's tag and still lets both sides through.
             o->add_component<engine::EdgeCollider2D>()->points = {{0, -1}, {0, 1}};
             return o;
         },
         all_pass, none, nic},
        {"a wall",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("stena_t", kCiel, {0.6f, 2}, true);
             o->set_tag("stena");
             return o;
         },
         [](int, bool) { return STOP; }, dust, nic},
        {"the shark's wall",
         [](HitMatrixTest& t) {
             // The box and the tag are those of the plain wall above; the name alone makes the
             // bullets pass.
             Object* o = t.stand_in("stena_zralok", kCiel, {0.6f, 2}, true);
             o->set_tag("stena");
             return o;
         },
         all_pass, none, nic},
        {"wood without rozbitie",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("bedna_t", kCiel, {0.8f, 0.8f}, true);
             o->set_tag("drevo");
             return o;
         },
         own_stops, own_dust, nic},
        {"wood with rozbitie at full life",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("bedna_t", kCiel, {0.8f, 0.8f}, true);
             o->set_tag("drevo");
             // Life is left at its default of 100, so one own hit leaves 80 and the wood stays
             // whole.
             o->add_component<rozbitie>();
             return o;
         },
         own_stops, own_dust,
         [](HitMatrixTest&, Object* o, int, bool moja) {
             EXPECT_FLOAT_EQ(o->get_component<rozbitie>()->zivot, moja ? 80.f : 100.f);
             EXPECT_FALSE(o->get_component<rozbitie>()->rozbite);
         }},
        {"wood with rozbitie at 20",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("bedna_t", kCiel, {0.8f, 0.8f}, true);
             o->set_tag("drevo");
             // Exactly one hit's worth: 20 - 20 = 0, and reaching zero already counts as broken.
             o->add_component<rozbitie>()->zivot = 20;
             return o;
         },
         own_stops, own_dust,
         [](HitMatrixTest&, Object* o, int, bool moja) { EXPECT_EQ(o->get_component<rozbitie>()->rozbite, moja); }},
        {"the active shark's body",
         [](HitMatrixTest& t) {
             Object* z = t.eng->create_object("zralok_t");
             // This flag is the one difference from the sleeping shark below, whose body bullets
             // fly through unharmed.
             z->add_component<zralok_skript>()->aktivny = true;
             Object* o = t.stand_in("zralok_telo", kCiel, {1, 1}, true, z);
             o->set_tag("drevo");
             return o;
         },
         own_stops, [](int, bool moja) { return moja ? KRV : ZIADNY; },
         [](HitMatrixTest&, Object* o, int, bool moja) {
             // A hit costs the shark 4, where plain wood loses 20. Its body bleeds in spite of the
             // drevo tag, and the flame draws blood here too, unlike on people and meat.
             EXPECT_FLOAT_EQ(o->parent()->get_component<zralok_skript>()->zivot, moja ? 96.f : 100.f);
         }},
        {"the sleeping shark's body",
         [](HitMatrixTest& t) {
             Object* z = t.eng->create_object("zralok_t");
             z->add_component<zralok_skript>();
             Object* o = t.stand_in("zralok_telo", kCiel, {1, 1}, true, z);
             o->set_tag("drevo");
             return o;
         },
         all_pass, none,
         [](HitMatrixTest&, Object* o, int, bool) {
             EXPECT_FLOAT_EQ(o->parent()->get_component<zralok_skript>()->zivot, 100.f);
         }},
        {"a gas bottle",
         [](HitMatrixTest& t) {
             Object* o = t.stand_in("plynova_bomba_t", kCiel, {0.5f, 1.2f});
             // Bullets of both sides fly on through the bottle, yet either one sets it burning.
             o->add_component<plynova_bomba>();
             return o;
         },
         all_pass, none,
         [](HitMatrixTest&, Object* o, int, bool) { EXPECT_TRUE(o->get_component<plynova_bomba>()->horenie_spustene); }},
    };

    for (const Ciel& c : ciele) {
        // Own shots come first, so anything they leave behind would upset the enemy shots at the
        // same target.
        for (bool moja : {true, false}) {
            for (int typ : {1, 3, 11, 12, 13}) {
                SCOPED_TRACE(std::string(c.meno) + (moja ? ", own" : ", enemy") + " type " + std::to_string(typ));
                // Has to run before fire, because the wreck rows turn the ring here to choose the
                // bullet.
                Object* t = c.postav(*this);
                // Turns null when a hit destroys the target, where the raw pointer would dangle.
                engine::ObjRef tref(t);
                // Read before the shot, since the hit can push the target away or destroy it.
                const Vec3 tp = t->position();
                // The barrel stands 1.2 to the left. A target at {10, 9} is fired at from {8.8,
                // 9}; the person at {12, 0.9} lies below 2 and is fired at from {10.8, 1.2}.
                Vec3 from = tp.y < 2 ? Vec3(tp.x - 1.2f, 1.2f, 0) : Vec3(tp.x - 1.2f, tp.y, 0);
                Object* h = barrel(from);
                strela_skript* s = fire(*h, typ, moja);
                const float x0 = from.x;
                bool iskra = false, prach = false, krv = false, kov = false, zem = false;
                // The flags are gathered over ten frames, so a short effect that has ended by the
                // last one still counts.
                for (int i = 0; i < 10; ++i) {
                    step(1);
                    iskra |= s->iskra_par->is_playing();
                    prach |= s->prach_par->is_playing();
                    krv |= s->blood_par->is_playing();
                    kov |= metal(s);
                    zem |= playing(s, "hit_zem");
                }
                const Koniec k = c.koniec(typ, moja);
                // For a target at x 10, a stopped bullet must rest between 8.8 and 10.6 and a
                // passing one must be beyond 10.5.
                if (k == STOP) {
                    EXPECT_FALSE(s->v_pohybe);
                    EXPECT_LT(s->go().position().x, tp.x + 0.6f);
                    EXPECT_GT(s->go().position().x, x0);
                } else {
                    EXPECT_TRUE(s->v_pohybe);
                    EXPECT_GT(s->go().position().x, tp.x + 0.5f);
                }
                const Efekt e = c.efekt(typ, moja);
                // Compared as equal, not just as true, so an effect that should not play fails the
                // row as surely as a missing one.
                EXPECT_EQ(iskra, e == ISKRA);
                EXPECT_EQ(prach, e == PRACH);
                EXPECT_EQ(krv, e == KRV);
                EXPECT_EQ(kov, e == ISKRA);
                EXPECT_EQ(zem, e == PRACH);
                c.over(*this, tref.get(), typ, moja);
                // Clear the stage for the next row.
                s->v_pohybe = false;
                s->presun_na_zac();
                if (tref) {
                    // The car and the shark are built under a parent, which goes with them. The
                    // shared parent bordel is spared, and the scene's person is kept for the next
                    // shot.
                    Object* root = tref->parent() && tref->parent()->name() != "bordel" && t != panko ? tref->parent() : tref.get();
                    if (t != panko) eng->destroy(root);
                }
                // Left in place, the debris of an own hit would be found again after the next
                // enemy shot and fail its check.
                if (Object* cr = find("bordel/crepiny_auto_kopia_zdroje")) eng->destroy(cr);
                // The holder takes its child, the barrel, with it.
                eng->destroy(h->parent());
                step(1);
            }
        }
    }
}
