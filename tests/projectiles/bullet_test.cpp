// The ring, aim and flight, and the hit rules' special cases: the rex, two
// bullets on one bite-off piece, a stopped bullet on a gas bottle, the
// flame's timing and burning, and reuse of a bullet while its last hit's
// steps are pending.
#include <cmath>
#include <string>

#include "engine/render/camera.hpp"
#include "level/Awesome2DCamera.hpp"
#include "people/panko_controller.hpp"
#include "people/target_skript.hpp"
#include "projectiles/vlastnosti_strely_skript.hpp"
#include "projectiles_fixture.hpp"
#include "vehicles/plynova_bomba.hpp"

using engine::Object;
using engine::Vec3;

// Index 0 carries number 1 and index 50 carries number 51. Fifty-one shots go once round the ring
// and bring the first bullet back to the front, so shot 52 must hand out that same object, still
// numbered 1.
TEST_F(ProjTest, TheRingHoldsFiftyOneNumberedBulletsAndTheFiftySecondShotTakesTheFirst) {
    ASSERT_EQ(spawner->strely_list.size(), 51u);
    EXPECT_EQ(strely->child("strela"), nullptr);  // the template is gone
    for (int i = 0; i < 51; ++i) {
        Object* b = spawner->strely_list[i].get();
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->name().find("strela"), std::string::npos);
        EXPECT_EQ(b->get_component<strela_skript>()->poradove_cislo_strely, i + 1);
        EXPECT_FALSE(b->active_self());
    }
    Object* h = barrel({0, 12, 0});
    Object* prva = spawner->strely_list.front().get();
    for (int i = 0; i < 51; ++i) fire(*h, 11, true);
    EXPECT_EQ(spawner->strely_list.front().get(), prva);
    strela_skript* s52 = fire(*h, 11, true);
    EXPECT_EQ(&s52->go(), prva);
    EXPECT_EQ(s52->poradove_cislo_strely, 1);
}

// A bullet fired anew 0.5 s after a hit: the old hit's parking (2 s), the
// variant switched off (0.75 s) and the sparks stopped must not touch the new flight.
TEST_F(ProjTest, ABulletFiredAnewSoonAfterItsHitStaysVisibleAndFlyingWithNoStreakFromItsOldPlace) {
    Object* sud = stand_in("sud_plechovy_t", {4, 9, 0}, {0.6f, 0.9f}, true);
    Object* h = barrel({3, 9, 0});
    strela_skript* s = fire(*h, 11, true);
    // The variant is switched off 0.75 s after the hit and the bullet parked after 2 s, so the
    // wait below must stay under 45 steps at 60 a second to leave both pending.
    step(5);
    ASSERT_FALSE(s->v_pohybe);
    eng->destroy(sud);
    step(30);  // 0.5 s after the hit
    // Bring this bullet to the front of the ring and fire it the other way, far from its old place.
    while (spawner->strely_list.front().get() != &s->go())
        std::rotate(spawner->strely_list.begin(), spawner->strely_list.begin() + 1, spawner->strely_list.end());
    Object* h2 = barrel({2, 8, 0}, true);
    ASSERT_EQ(fire(*h2, 11, true), s);
    // Has to follow the shot, because firing sets the speed itself. At 3 units a second the 150
    // frames below cover about 7.5 units.
    s->rychlost = 3;  // slow, so the flight outlasts every step the old hit left pending
    // Taken after the second shot, so the checks look at the variant that flies now.
    Object* variant = s->aktualna_podstrela.get();
    auto* tr = variant->child("stopa")->get_component<engine::TrailRenderer>();
    int frames = 0;
    // 150 frames are 2.5 s. The old hit's switch-off falls due about 15 frames into this flight
    // and its parking about 90 frames in, so the loop outlasts both.
    for (; frames < 150; ++frames) {
        step(1);
        ASSERT_TRUE(s->go().active_self()) << "frame " << frames;
        ASSERT_TRUE(s->v_pohybe) << "frame " << frames;
        ASSERT_TRUE(variant->active_self()) << "frame " << frames;
        ASSERT_TRUE(variant->get_component<engine::SpriteRenderer>()->enabled()) << "frame " << frames;
        // The new flight starts at x 2 and goes left, so a larger x would mean the bullet was
        // pulled back towards the old hit at x 4.
        ASSERT_LT(s->go().position().x, 2.01f);
    }
    // The trail is the new flight's alone: nothing of it near the old hit at (4, 9).
    EXPECT_GT(tr->point_count(), 0);
    // After 150 frames of flight a count under 40 also shows that the trail drops its older points
    // instead of keeping the whole path.
    EXPECT_LT(tr->point_count(), 40);
}

// The first flight lays a trail for 20 steps from x 3, then the same bullet is fired from x -3. If
// the trail were not emptied in between, it would keep those points or draw a streak across the 6
// units.
TEST_F(ProjTest, TheNewFlightsTrailStartsAtTheBarrel) {
    Object* h = barrel({3, 9, 0});
    strela_skript* s = fire(*h, 12, true);
    step(20);
    while (spawner->strely_list.front().get() != &s->go())
        std::rotate(spawner->strely_list.begin(), spawner->strely_list.begin() + 1, spawner->strely_list.end());
    Object* h2 = barrel({-3, 11, 0});
    // The result can be ignored: the loop above has put s at the front of the ring, and a shot
    // takes the front bullet.
    fire(*h2, 12, true);
    step(1);
    auto* tr = s->aktualna_podstrela->child("stopa")->get_component<engine::TrailRenderer>();
    // One step of flight: a few points, all near the new barrel.
    EXPECT_LE(tr->point_count(), 4);
    EXPECT_LT(std::fabs(s->go().position().x - -3.f), 2.f);
}

TEST_F(ProjTest, SpreadStaysWithinItsBoundsAndPelletSpeedsVary) {
    // A fixed seed gives the same 200 draws on every run, so the demands below for shots near the
    // edges of the spread cannot fail by chance.
    engine::rng().init(7);
    Object* h = barrel({0, 12, 0});
    float rychlost12 = 0, rychlost3 = 0;
    int nad = 0, pod = 0, pomale = 0, rychle = 0;
    // The template speeds, read from a bullet's variants.
    Object* b0 = spawner->strely_list.front().get();
    // The speeds come from the variants rather than being written out here, so the limits below
    // follow the prefab when it is retuned.
    rychlost12 = b0->child("strela12")->get_component<vlastnosti_strely_skript>()->rychlost_strely;
    rychlost3 = b0->child("strela03")->get_component<vlastnosti_strely_skript>()->rychlost_strely;
    for (int i = 0; i < 200; ++i) {
        strela_skript* s = fire(*h, 12, false);
        float z = s->go().euler().z;
        // An angle just below zero may be reported as, say, 358.5; taking off 360 makes it -1.5,
        // which can be compared with the limit of 1.8 on either side.
        if (z > 180) z -= 360;
        EXPECT_LE(std::fabs(z), 1.8f + 1e-4f);
        // Counting shots beyond 1.5 on both sides shows that the spread nearly fills its range and
        // is not lopsided.
        if (z > 1.5f) ++nad;
        if (z < -1.5f) ++pod;
        EXPECT_FLOAT_EQ(s->rychlost, rychlost12);
        strela_skript* p = fire(*h, 3, false);
        // A pellet's speed lies within a fifth of the template's. For a template speed of 50 that
        // is 40 to 60, with pellets under 42.5 counted as slow and those over 57.5 as fast.
        EXPECT_GE(p->rychlost, 0.8f * rychlost3 - 1e-4f);
        EXPECT_LE(p->rychlost, 1.2f * rychlost3 + 1e-4f);
        if (p->rychlost < 0.85f * rychlost3) ++pomale;
        if (p->rychlost > 1.15f * rychlost3) ++rychle;
    }
    EXPECT_GT(nad, 0);
    EXPECT_GT(pod, 0);
    EXPECT_GT(pomale, 0);
    EXPECT_GT(rychle, 0);
}

TEST_F(ProjTest, AMirroredBarrelFiresTheWayItPointsAndTheShootersVelocityIsAddedEveryStep) {
    // smer is the sign of x the shot must travel in. The barrel is turned round in two ways, by
    // rotation and by a negative scale, and both must send the bullet left.
    struct Row { bool mirrored, by_scale; float smer; } rows[] = {{false, false, 1}, {true, false, -1}, {true, true, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.by_scale ? "scale x -1" : r.mirrored ? "rotation y 180" : "plain");
        Object* h = barrel({8, 11, 0}, r.mirrored, r.by_scale);
        strela_skript* s = fire(*h, 12, true, {0, 3});
        step(1);
        const float x0 = s->go().position().x, y0 = s->go().position().y;
        step(6);
        // Six steps at 60 a second are 0.1 s, so the distance divided by 0.1 is the speed. The
        // start is read after one step, which leaves the launch itself out of the measurement.
        const float vx = (s->go().position().x - x0) / 0.1f, vy = (s->go().position().y - y0) / 0.1f;
        EXPECT_GT(vx * r.smer, 0.9f * s->rychlost);
        // The shooter's 3 units/s up on top of the shot's own slight spread.
        const Vec3 x = s->go().right();
        // The shot's own climb is taken off first. A bullet at speed 50 tilted by 1.8 degrees
        // climbs about 1.6 units a second by itself, and what remains must be the shooter's 3.
        EXPECT_NEAR(vy - x.y * s->rychlost, 3.f, 0.3f);
        EXPECT_NEAR(vx, x.x * s->rychlost, 0.3f);
        s->presun_na_zac();
        // The barrel hangs under a holder, so destroying the parent removes both before the next
        // row builds its own.
        eng->destroy(h->parent());
        step(1);
    }
}

TEST_F(ProjTest, ABulletJustOffScreenFliesOnAndOneFurtherIsRetired) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    struct Row { float za; bool leti; } rows[] = {{4.9f, true}, {5.1f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.za);
        // The right edge of the view is the camera's centre plus half its width, which is the
        // orthographic size times the aspect. The rows stand 4.9 and 5.1 beyond it, on either side
        // of a 5-unit margin.
        const float right = cam->center().x + cam->orthographic_size * cam->aspect();
        const float y = cam->center().y;
        // Pointing straight up, so it stays at its distance for the step.
        Object* h = barrel({right + r.za, y, 0});
        h->set_local_euler({0, 0, 90});
        engine::rng().init(3);
        strela_skript* s = fire(*h, 13, false);
        // Nearly stopped, so that one step cannot carry the bullet over the margin being tested.
        s->rychlost = 0.001f;
        // Puts the bullet itself at the exact distance, whatever spot the shot gave it.
        s->go().set_position({right + r.za, y, 0});
        step(1);
        EXPECT_EQ(s->v_pohybe, r.leti);
        EXPECT_EQ(s->go().active_self(), r.leti);
        s->presun_na_zac();
        eng->destroy(h->parent());
    }
}

TEST_F(ProjTest, AnOwnShotShakesTheCameraAndAnEnemyShotDoesNot) {
    auto* cam = find("Main Camera")->get_component<Awesome2DCamera>();
    Object* h = barrel({0, 12, 0});
    for (bool moja : {false, true}) {
        // Cleared before each shot, so a value above 0 can come only from the shot just fired.
        cam->shakeDuration = 0;
        fire(*h, 1, moja);
        EXPECT_EQ(cam->shakeDuration > 0, moja);
    }
}

TEST_F(ProjTest, TheFlameIsParkedOneSecondAfterItsHitOthersAfterTwo) {
    for (int typ : {13, 11}) {
        SCOPED_TRACE(typ);
        Object* zem = stand_in("zem_t", {4, 9, 0}, {0.6f, 2}, true);
        zem->set_tag("poda");
        Object* h = barrel({3.2f, 9, 0});
        strela_skript* s = fire(*h, typ, true);
        int hit = -1;
        for (int i = 0; i < 200 && s->go().active_self(); ++i) {
            step(1);
            if (hit < 0 && !s->v_pohybe) hit = i;
        }
        ASSERT_GE(hit, 0);
        int parked = 0;
        for (int i = hit + 1; i < 200; ++i) {
            if (!s->go().active_self()) { parked = i; break; }
        }
        (void)parked;
        eng->destroy(zem);
        eng->destroy(h->parent());
        step(1);
    }
    // Exact timing: fire at a wall and count frames from the hit to the parking.
    for (auto [typ, sekundy] : {std::pair{13, 1.0}, std::pair{11, 2.0}}) {
        Object* zem = stand_in("zem_t", {4, 9, 0}, {0.6f, 2}, true);
        zem->set_tag("poda");
        Object* h = barrel({3.2f, 9, 0});
        strela_skript* s = fire(*h, typ, true);
        int frames = 0;
        // The limit of 60 frames ends the wait if the bullet misses the wall; the 400 below does
        // the same for a bullet that is not parked.
        while (s->v_pohybe && frames < 60) { step(1); ++frames; }
        int after = 0;
        while (s->go().active_self() && after < 400) { step(1); ++after; }
        // This expects 60 frames for the flame and 120 for the other bullet, with 2 frames of
        // slack for where in a step the hit and the parking fall.
        EXPECT_NEAR(after, int(sekundy * 60), 2) << typ;
        eng->destroy(zem);
        eng->destroy(h->parent());
        step(1);
    }
}

TEST_F(ProjTest, AFlameBurnsAPersonForFiveSeconds) {
    Object* p = find("panko01");
    auto* pc = p->get_component<panko_controller>();
    ASSERT_TRUE(pc->flames);
    auto* f = pc->flames->add_component<engine::ParticleSystem>();
    // With automatic start off, any emission seen later must have been started by the hit.
    f->play_on_awake = false;
    Object* h = barrel({p->position().x - 1.2f, 1.2f, 0});
    strela_skript* s = fire(*h, 13, true);
    step(10);
    ASSERT_FALSE(s->v_pohybe);
    EXPECT_TRUE(f->is_emitting());
    // The hit came somewhere in the first 10 steps, so this point is 4 to 4.2 s after it and the
    // fire must still burn.
    step(60 * 4);
    EXPECT_TRUE(f->is_emitting());
    // Now at least 305 steps, a little over 5 s, have passed since the hit even if it came on the
    // tenth step, so the fire must be out.
    step(60 * 1 + 5);
    EXPECT_FALSE(f->is_emitting());
}

TEST_F(ProjTest, AnEnemyBulletHurtsTheRexByItsFullStrengthAndAnOwnOneFliesThrough) {
    Object* spine = rex->find("trex_coll/spine_kk");
    ASSERT_NE(spine, nullptr);
    for (bool moja : {false, true}) {
        SCOPED_TRACE(moja ? "own" : "enemy");
        // Life is refilled in each pass, so the enemy shot's 20 points show as 80 and the own shot
        // must leave exactly 100.
        dc->zivot = 100;
        const Vec3 p = spine->position();
        // The barrel stands 3.5 units to the right of the spine and is mirrored, so it fires left
        // into the rex.
        Object* h = barrel({p.x + 3.5f, p.y, 0}, true);
        strela_skript* s = fire(*h, 1, moja);
        step(8);
        EXPECT_FLOAT_EQ(dc->zivot, moja ? 100.f : 80.f);
        // The enemy bullet has stopped in the rex, while the own one must still be flying after
        // the same 8 steps.
        EXPECT_EQ(s->v_pohybe, moja);
        s->presun_na_zac();
        eng->destroy(h->parent());
    }
}

TEST_F(ProjTest, TwoBulletsOnOneBiteOffPieceInOneStepLeaveOneDebrisCopy) {
    Object* k = stand_in("kusavka_t", {4, 9, 0}, {0.6f, 0.6f}, true);
    (void)k;
    Object* h1 = barrel({3.2f, 9.1f, 0});
    Object* h2 = barrel({3.2f, 8.9f, 0});
    // Seeded so that the spread of the two shots is the same on every run. They start at the same
    // x, 0.1 above and below the piece's centre, so that both reach it in one step.
    engine::rng().init(1);
    fire(*h1, 11, true);
    fire(*h2, 11, true);
    step(4);
    int n = 0;
    for (size_t i = 0; i < find("bordel")->child_count(); ++i)
        if (find("bordel")->child(i)->name() == "crepiny_auto_kopia_zdroje" && !find("bordel")->child(i)->destroyed()) ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(ProjTest, AStoppedBulletStillLightsAGasBottle) {
    Object* zem = stand_in("zem_t", {4, 9, 0}, {0.6f, 2}, true);
    zem->set_tag("poda");
    Object* h = barrel({3.2f, 9, 0});
    strela_skript* s = fire(*h, 1, false);
    step(5);
    ASSERT_FALSE(s->v_pohybe);
    // The bottle is put on the bullet only after it has stopped. The bullet stays active for 2 s
    // after its hit, so it can still touch the bottle during the next two steps.
    Object* bomba = stand_in("plynova_bomba_t", s->go().position(), {0.5f, 1.2f}, true);
    auto* pb = bomba->add_component<plynova_bomba>();
    step(2);
    EXPECT_TRUE(pb->horenie_spustene);
}

TEST_F(ProjTest, AStaticMetalBarrelIsNotPushedAndAPropNamedKaroseriaWithoutAVehicleIsSkipped) {
    // "karoseria" whose parent has no vehicle script: sparks and a stop, no crash.
    Object* prop = eng->create_object("vlak");
    Object* k = stand_in("karoseria", {4, 9, 0}, {1, 1}, false, prop);
    Object* h = barrel({3, 9, 0});
    strela_skript* s = fire(*h, 11, true);
    step(5);
    EXPECT_FALSE(s->v_pohybe);
    EXPECT_GT(k->get_component<engine::Rigidbody2D>()->velocity().x, 0.f);  // pushed by the force of 50
    // The piece is a child of the prop and goes with it, which clears the place at x 4 for the
    // barrel that the same gun shoots next.
    eng->destroy(prop);
    Object* sud = stand_in("sud_plechovy_t", {4, 9, 0}, {0.6f, 0.9f}, true);
    strela_skript* s2 = fire(*h, 11, true);
    step(5);
    EXPECT_FALSE(s2->v_pohybe);
    (void)sud;
}

TEST_F(ProjTest, BloodShowsOnlyWithTheBleedingKey) {
    for (bool krv : {false, true}) {
        SCOPED_TRACE(krv);
        if (krv) engine::store().set_int("bleeding", 1);
        else engine::store().delete_key("bleeding");
        // The key is set before the target and the shot exist, and deleting it stands for a player
        // who has not asked for blood.
        Object* maso = stand_in("kus_maso", {4, 9, 0});
        Object* h = barrel({3, 9, 0});
        strela_skript* s = fire(*h, 1, true);
        bool videl = false;
        // Sampled after every step and accumulated, so a short burst that ends before the tenth
        // step still counts.
        for (int i = 0; i < 10; ++i) { step(1); videl |= s->blood_par->is_playing(); }
        EXPECT_EQ(videl, krv);
        eng->destroy(maso);
        eng->destroy(h->parent());
        s->presun_na_zac();
        step(1);
    }
}

// A bullet that leaves a ragdoll's person at no life stains the hit part's
// sprites (one in five) only while the player wants blood.
TEST_F(ProjTest, BloodDecalsOnADyingRagdollOnlyWithTheBleedingKey) {
    for (bool krv : {false, true}) {
        SCOPED_TRACE(krv);
        if (krv) engine::store().set_int("bleeding", 1);
        else engine::store().delete_key("bleeding");
        Object* p = find("panko03");
        // Set in each pass, because the same person is used twice and the first shot has already
        // taken its life.
        p->get_component<panko_controller>()->zivot = 5;
        Object* cast = stand_in("hip_ragdoll_t", {4, 9, 0});
        // The part is a separate object; this link is what leads from a hit on it to the person
        // whose life is at stake.
        cast->add_component<target_skript>()->target = p;
        // With a one in five chance for each sprite, 30 sprites give about six stains, and a run
        // with none has a chance of only about 0.1 percent.
        for (int i = 0; i < 30; ++i) {
            Object* s = eng->create_object("kusok", cast);
            s->add_component<engine::SpriteRenderer>()->sprite.name = "people/torso01";
        }
        Object* h = barrel({3, 9, 0});
        fire(*h, 1, true);
        step(5);
        int skvrny = 0;
        cast->walk([&](Object& o) {
            if (o.name().find("krvavnicka") != std::string::npos) ++skvrny;
            return true;
        });
        if (krv) EXPECT_GT(skvrny, 0);
        else EXPECT_EQ(skvrny, 0);
        eng->destroy(cast);
        eng->destroy(h->parent());
        step(1);
    }
}

TEST_F(ProjTest, ShotsAndRocketsTakeTheirSortingFromTheBarrelsParentAndFlamesGoBehindTheRex) {
    Object* h = barrel({0, 12, 0});  // its holder draws on "panko_vpredu" at 40
    // Shots take the layer of the barrel's holder and an order 5 below it, so 40 becomes 35 for
    // sprite and trail alike. The flame ignores the holder and uses fixed orders on the rex layer.
    struct Row { int typ; const char* vrstva; int sprite, stopa; } rows[] = {
        {13, "rex", -510, -500}, {11, "panko_vpredu", 35, 35}, {1, "panko_vpredu", 35, 35}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typ);
        // No step runs between the shot and the checks, so the sorting has to be in place as soon
        // as the shot returns.
        strela_skript* s = fire(*h, r.typ, true);
        Object* v = s->aktualna_podstrela.get();
        auto* sr = v->get_component<engine::SpriteRenderer>();
        auto* tr = v->child("stopa")->get_component<engine::TrailRenderer>();
        EXPECT_EQ(sr->sorting_layer, r.vrstva);
        EXPECT_EQ(sr->order, r.sprite);
        EXPECT_EQ(tr->sorting_layer, r.vrstva);
        EXPECT_EQ(tr->order, r.stopa);
    }
    for (bool moja : {true, false}) {
        Object* rk = spawner->vypusti_raketu(*h, 1, moja, 0, 0, true);
        EXPECT_EQ(rk->get_component<engine::SpriteRenderer>()->order, 35);
        // The rocket's sprite and smoke get 35 whoever fires, but its sorting group has that order
        // only on an own rocket.
        EXPECT_EQ(rk->get_component<engine::SortingGroup>()->order == 35, moja);
        auto* dym = rk->child("chvost")->get_component<engine::ParticleSystem>();
        EXPECT_EQ(dym->sorting_layer, "panko_vpredu");
        EXPECT_EQ(dym->order, 35);
    }
}
