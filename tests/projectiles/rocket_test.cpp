// Rockets: what the nose detector picks, how the rocket speeds up, keeps its
// launcher's velocity and homes, what it hits, and its explosion.
#include <cmath>
#include <string>
#include <vector>

#include "mechanisms/rozbitie.hpp"
#include "people/panko_controller.hpp"
#include "projectiles_fixture.hpp"
#include "vehicles/auto_skript.hpp"

using engine::Object;
using engine::Vec3;

class RocketTest : public ProjTest {
public:
    // Passes a null from the spawner on to the caller, so a test can assert on it.
    raketa_skript* rocket(Object& h, int typ, bool moja, engine::Vec2 pridavok = {0, 0}, bool nav = true) {
        Object* r = spawner->vypusti_raketu(h, typ, moja, pridavok.x, pridavok.y, nav);
        return r ? r->get_component<raketa_skript>() : nullptr;
    }
    // An object named `name` under a parent named `rodic`, with a body and a box.
    Object* under(const std::string& rodic, const std::string& name, Vec3 p) {
        // The parent's name is what tells a car from a helicopter, as both have a child called
        // karoseria.
        Object* r = eng->create_object(rodic);
        return stand_in(name, p, {1, 1}, false, r);
    }
};

TEST_F(RocketTest, TheDetectorPrefersAHelicopterThenAPersonAndTakesACarOnlyFirst) {
    // The touches are listed in order. A person replaces a car and a helicopter replaces a person,
    // but never the other way round in these rows.
    struct Row { const char* nazov; std::vector<std::string> dotyky; std::string ciel; } rows[] = {
        {"car, then person", {"auto", "panko"}, "panko"},
        {"person, then helicopter", {"panko", "heli"}, "heli"},
        {"person, then car", {"panko", "auto"}, "panko"},
        {"car alone", {"auto"}, "auto"},
        {"helicopter, then person, then car", {"heli", "panko", "auto"}, "heli"},
    };
    Object* h = barrel({0, 14, 0});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nazov);
        raketa_skript* rs = rocket(*h, 1, true);
        step(1);
        ASSERT_TRUE(rs->dr);
        // Starts each row without a target, whatever the detector met during the first step.
        rs->dr->target.reset();
        std::map<std::string, Object*> o;
        o["auto"] = under("auto05", "karoseria", {30, 30, 0});
        o["heli"] = under("heli02", "karoseria", {32, 30, 0});
        o["panko"] = stand_in("panko_t", {34, 30, 0});
        // The contacts are fed in by hand to fix their order; the objects themselves stand far
        // from the rocket.
        for (const std::string& d : r.dotyky) rs->dr->on_trigger_enter(*o[d]->get_component<engine::Collider2D>());
        EXPECT_EQ(rs->dr->target.get(), o[r.ciel]);
        // The car and the helicopter go with their named parents, the person alone.
        for (auto& [k, v] : o) eng->destroy(v->parent() && v->parent()->name() != "" && k != "panko" ? v->parent() : v);
        eng->destroy(&rs->go());
        step(1);
    }
}

TEST_F(RocketTest, AnEnemyRocketTakesTheRexsAimPointOnlyOnceItTouchesTheRexAndKeepsIt) {
    Object* h = barrel({0, 14, 0});
    raketa_skript* rs = rocket(*h, 2, false);
    step(1);
    detektor_raketa* dr = rs->dr.get();
    Object* p = stand_in("panko_t", {34, 30, 0});
    // A person is no target for an enemy rocket, so this contact must leave the target empty.
    dr->on_trigger_enter(*p->get_component<engine::Collider2D>());
    EXPECT_EQ(dr->target.get(), nullptr);
    dr->on_trigger_enter(*rex->get_component<engine::Collider2D>());
    Object* m = rex->find("trex_anim/hips/spine/neck/head/mieritko");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(dr->target.get(), m);
    step(5);
    // The aim point lives on in spite of having no body, whereas a person whose body stops being
    // simulated is dropped.
    EXPECT_EQ(dr->platny_ciel(), m);  // no body, still kept
}

TEST_F(RocketTest, ARocketSpeedsUpWhileSlowAndHomesOnlyAfterFourTenthsOfASecond) {
    Object* h = barrel({-6, 14, 0});
    raketa_skript* rs = rocket(*h, 1, true);
    const float v0 = rs->rychlost;
    step(1);
    // Up and to the right of a rocket flying along +x, so homing has to turn it. It is a trigger
    // without a body.
    Object* ciel = stand_in("panko_ciel", {0, 20, 0}, {0.5f, 0.5f}, true, nullptr, true);
    rs->dr->target = ciel;
    // Frames at 60 a second, counting the one above: 1 + 17 = 18 is 0.3 s, 12 more make 0.5 s and
    // 30 more a full second. The turn must begin between the first two checks.
    step(17);  // 0.3 s
    EXPECT_FLOAT_EQ(rs->rb->angular_velocity(), 0.f);
    step(12);  // 0.5 s
    EXPECT_GT(std::fabs(rs->rb->angular_velocity()), 1.f);
    step(30);  // 1 s
    // The gain is 5 in the first second, measured from the launch speed.
    EXPECT_NEAR(rs->rychlost, v0 + 5.f, 0.2f);
}

TEST_F(RocketTest, TheLaunchersVelocityStaysForASecondUnlessTheRocketIsSlow) {
    // At speed 2 the added 3 is still there at frame 57 and gone by frame 63, either side of one
    // second. At speed 12 it survives to frame 70.
    struct Row { float rychlost; int frames; bool pridane; } rows[] = {
        {2, 57, true}, {2, 63, false}, {12, 70, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.rychlost) + " at frame " + std::to_string(r.frames));
        Object* h = barrel({0, 12, 0});
        h->set_local_euler({0, 0, 90});  // up; the launcher's velocity is across the rocket
        raketa_skript* rs = rocket(*h, 1, true, {3, 0}, false);
        rs->rychlost = r.rychlost;
        step(r.frames);
        EXPECT_EQ(rs->pridavok_rychlosti.x == 3.f, r.pridane);
        // The rocket flies straight up with homing off, so its x speed is purely what the launcher
        // gave it.
        EXPECT_NEAR(rs->rb->velocity().x, r.pridane ? 3.f : 0.f, 0.05f);
        eng->destroy(&rs->go());
        eng->destroy(h->parent());
        step(1);
    }
}

TEST_F(RocketTest, TheTargetIsDroppedWhenItBecomesARagdollOrIsDestroyed) {
    Object* h = barrel({-6, 14, 0});
    for (bool znic : {false, true}) {
        raketa_skript* rs = rocket(*h, 1, true);
        step(1);
        Object* p = stand_in("panko_t", {4, 14, 0});
        rs->dr->target = p;
        step(30);
        EXPECT_EQ(rs->dr->target.get(), p);
        if (znic) eng->destroy(p);
        else p->get_component<engine::Rigidbody2D>()->simulated = false;
        step(2);
        EXPECT_EQ(rs->dr->target.get(), nullptr);
        // Losing the target also stops the turning, so the rocket flies on straight.
        EXPECT_FLOAT_EQ(rs->rb->angular_velocity(), 0.f);
        eng->destroy(&rs->go());
        if (!znic) eng->destroy(p);
        step(1);
    }
}

TEST_F(RocketTest, OwnRocketHits) {
    // A car with koef_vydrz 2 takes 5 x 20 / 2.
    Object* a = eng->create_object("auto_t");
    auto* as = a->add_component<auto_skript>();
    as->koef_vydrz = 2;
    stand_in("karoseria", {4, 9, 0}, {1, 1}, false, a);
    raketa_skript* rs = rocket(*barrel({2.8f, 9, 0}), 1, true);
    step(20);
    // 100 - 5 x 20 / 2 = 50.
    EXPECT_FLOAT_EQ(as->zivot, 50.f);
    EXPECT_FALSE(rs->v_pohybe);
    // Wood at full life breaks at once.
    Object* w = stand_in("bedna_t", {4, 11, 0}, {1, 1}, true);
    // The same wood survives a bullet, which takes 20 of its 100.
    auto* rz = w->add_component<rozbitie>();
    rocket(*barrel({2.8f, 11, 0}), 1, true);
    step(20);
    EXPECT_TRUE(rz->rozbite);
}

TEST_F(RocketTest, AnOwnRocketKillsItsTargetPersonAndFliesThroughOthers) {
    Object* p = find("panko01");
    auto* pc = p->get_component<panko_controller>();
    for (bool ciel : {false, true}) {
        SCOPED_TRACE(ciel ? "the target" : "not the target");
        pc->zivot = 100;
        // Stands far away, so that a rocket aimed at it has no reason to stop at the person in
        // between.
        Object* ina = stand_in("panko_iny", {40, 30, 0}, {0.5f, 0.5f}, true, nullptr, true);
        // Homing is off, so the rocket flies straight at the person in both rounds and only its
        // target differs.
        raketa_skript* rs = rocket(*barrel({p->position().x - 1.4f, 1.2f, 0}), 1, true, {0, 0}, false);
        step(1);
        rs->dr->target = ciel ? p : ina;
        for (int i = 0; i < 30 && rs->v_pohybe; ++i) {
            // Set again before every step, because the nose detector could otherwise pick the
            // person it is passing through.
            if (!ciel) rs->dr->target = ina;
            step(1);
        }
        EXPECT_EQ(!rs->v_pohybe, ciel);
        EXPECT_FLOAT_EQ(pc->zivot, ciel ? 0.f : 100.f);
        if (ciel) EXPECT_TRUE(pc->aktivny);
        eng->destroy(&rs->go());
        eng->destroy(ina);
        step(1);
    }
}

TEST_F(RocketTest, AnEnemyRocketPassesTheJawsAndHurtsTheRexAndAnOwnOneNever) {
    Object* head = rex->find("trex_coll/head_kk");
    for (bool moja : {true, false}) {
        SCOPED_TRACE(moja ? "own" : "enemy");
        dc->zivot = 100;
        const Vec3 p = head->position();
        // Starts 2.5 to the right of the head and flies towards -x.
        raketa_skript* rs = rocket(*barrel({p.x + 2.5f, p.y, 0}, true), 2, moja, {0, 0}, false);
        step(1);
        // Checked for own and enemy rockets alike, and for each collider under the jaw, as one
        // left out would stop the rocket before the head.
        for (auto* c : rex->find("trex_coll/hjaw_kk")->get_components_in_children<engine::Collider2D>(true))
            EXPECT_TRUE(engine::physics::is_ignoring_collision(*rs->strela_kol, *c));
        step(40);
        // The full strength of the rocket is taken, with no coefficient for the rex.
        EXPECT_FLOAT_EQ(dc->zivot, moja ? 100.f : 100.f - rs->sila_strely);
        eng->destroy(&rs->go());
        step(1);
    }
}

TEST_F(RocketTest, ARocketExplodesOnceAndIsGoneFiveSecondsLater) {
    Object* zem = stand_in("karoseria", {4, 9, 0}, {1, 1}, true);
    (void)zem;
    raketa_skript* rs = rocket(*barrel({2.8f, 9, 0}), 1, true);
    engine::ObjRef r(&rs->go());
    int f = 0;
    // Waits for the impact, at most a second, so the five seconds below are counted from the
    // explosion and not from the launch.
    while (rs->v_pohybe && f < 60) { step(1); ++f; }
    ASSERT_FALSE(rs->v_pohybe);
    Object* v = r->child("vybuch_moj");
    EXPECT_TRUE(v->active_self());
    // The rocket is hidden and its tail stops, but the object has to stay because the explosion is
    // its child.
    EXPECT_FALSE(r->get_component<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(r->child("chvost")->get_component<engine::ParticleSystem>()->is_emitting());
    rs->vybuch();  // a second contact makes no second explosion
    // 295 frames after the explosion it must still exist, and at 305 it must be gone, which
    // brackets 300 frames or five seconds.
    step(60 * 5 - 5);
    EXPECT_TRUE(r);
    step(10);
    EXPECT_FALSE(r);
}

TEST_F(RocketTest, AnyOtherTypeBeforeAnyRocketTakesTheFirstTemplate) {
    raketa_skript* rs = rocket(*barrel({0, 12, 0}), 7, true);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->go().name(), "raketa01");
    EXPECT_EQ(rs->go().parent(), find("bordel"));
    raketa_skript* r2 = rocket(*barrel({0, 12, 0}), 2, true);
    // Type 5 has no template of its own and comes out as raketa02, the one used just before, while
    // type 7 as the first rocket got raketa01. The order of these launches is therefore part of
    // the test.
    raketa_skript* r3 = rocket(*barrel({0, 12, 0}), 5, true);
    EXPECT_EQ(r2->go().name(), "raketa02");
    EXPECT_EQ(r3->go().name(), "raketa02");
}
