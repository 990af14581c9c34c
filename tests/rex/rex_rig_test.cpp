// The rex prefab as the other scripts find it, its detectors, the events of its
// animations and its head aim.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/_game.hpp"
#include "people/nastav_panka_skript.hpp"
#include "rex/animacne_eventy_rex.hpp"
#include "rex/dotyk_pata.hpp"
#include "rex_fixture.hpp"
#include "support/rex_fixtures.hpp"

using engine::Vec2;
using engine::Vec3;

// Every object the rex's scripts look up by name or path.
TEST_F(RexTest, TheRigHasEveryNamedPart) {
    load_sandbox();
    const char* paths[] = {
        "trex/gramec", "trex/bod_o", "trex/bod_otoc", "trex/detektor_pad", "trex/detektor_platforma",
        "trex/detektor_walker", "trex/trex_coll", "trex/trex_anim", "trex/trex_anim/head_ik",
        "trex/trex_anim/controls/control_hips", "trex/trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata",
        "trex/trex_anim/iks/r_foot_ik/r_toes_ik/prachotvorca", "trex/trex_anim/iks/l_foot_ik",
        "trex/trex_anim/hips/spine/neck/head/huba", "trex/trex_anim/hips/spine/neck/head/hjaw/oko",
        "trex/trex_anim/hips/spine/neck/head/panko_zradlo", "trex/trex_anim/hips/spine/neck/head/predmet_zradlo",
        "trex/trex_anim/hips/minigun", "trex/trex_anim/hips/lasergun", "trex/trex_anim/hips/rocketgun",
        "trex/trex_coll/hips_kk", "trex/trex_coll/foot_kk", "trex/trex_coll/fingers_kk", "kukatko",
        "zdroje/prach_vzor"};
    for (const char* p : paths) EXPECT_NE(find(p), nullptr) << p;
    EXPECT_EQ(dc->hips.get(), find("trex/trex_anim/hips"));
    EXPECT_EQ(dc->trex_anim.get(), find("trex/trex_anim"));
    EXPECT_EQ(dc->kukatko.get(), find("kukatko"));
    EXPECT_EQ(dc->oko.get(), find("trex/trex_anim/hips/spine/neck/head/hjaw/oko"));
    EXPECT_NE(dc->anim.get(), nullptr);
    EXPECT_NE(dc->anim_huba.get(), nullptr);
    EXPECT_EQ(dc->anim_huba->current_state(), "huba_zatvorena") << "the mouth is shut";
    EXPECT_NE(dc->_game.get(), nullptr) << "the level controller on the main camera";
    EXPECT_FLOAT_EQ(dc->bod_o_origin.y, 6.55f);
    EXPECT_FLOAT_EQ(dc->scale_rex, rex->local_scale().x);
    EXPECT_FLOAT_EQ(dc->zivot_original, 100);
    // The eaten-person display is a person with nothing of a live one left.
    engine::Object* zradlo = dc->zradlo.get();
    ASSERT_NE(zradlo, nullptr);
    EXPECT_FALSE(zradlo->active_self());
    EXPECT_EQ(zradlo->get_component<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(zradlo->get_component<engine::CapsuleCollider2D>(), nullptr);
    EXPECT_EQ(zradlo->child("lifebar"), nullptr);
    ASSERT_NE(zradlo->get_component("nastav_panka_skript"), nullptr);
    EXPECT_FALSE(zradlo->get_component("nastav_panka_skript")->enabled());
    // Its assembly ran before the rex switched it off: dressed, on the layer of held things.
    auto* oblecenie = zradlo->get_component<nastav_panka_skript>();
    EXPECT_FALSE(oblecenie->typ_string.empty());
    EXPECT_EQ(oblecenie->cislo_hladiny, -500);
    int na_zradle = 0;
    for (auto* r : zradlo->get_components_in_children<engine::SpriteRenderer>(true)) na_zradle += r->sorting_layer == "zradlo";
    EXPECT_GT(na_zradle, 20);
    // Weapons are mounted later: present but hidden.
    for (auto* w : {dc->minigun.get(), dc->lasergun.get(), dc->rocketgun.get()}) EXPECT_FALSE(w->active_self());
    // The ragdoll follows the bones with every collider a trigger until death.
    EXPECT_TRUE(dc->trex_coll->active_self());
    auto colliders = dc->trex_coll->get_components_in_children<engine::Collider2D>(true);
    ASSERT_GE(colliders.size(), 10u);
    for (auto* c : colliders) EXPECT_TRUE(c->is_trigger) << c->go().name();
    dc->nastav_koliziu_ragdoll(true);
    for (auto* c : colliders) EXPECT_FALSE(c->is_trigger) << c->go().name();
    // Stands about six units tall: the top of the head over the feet.
    float top = 0;
    engine::Object* head = find("trex/trex_anim/hips/spine/neck/head");
    top = head->position().y + 1.6f * rex->local_scale().y - pos().y;
    EXPECT_GT(top, 5.3f);
    EXPECT_LT(top, 6.8f);
}

// A pair that ends while no longer enabled (switched off under the body) still
// leaves the ground list: the ground flag cannot stay set.
TEST_F(RexTest, TheGroundFlagClearsWhenTheGroundIsSwitchedOff) {
    load_sandbox();
    place(18, 3.45f);
    ASSERT_TRUE(dc->dotyk_poda);
    ASSERT_EQ(ground_touch().posledny(), &platform());
    engine::physics::ignore_collision(body(), platform(), true);
    step(3);
    EXPECT_TRUE(ground_touch().kolajdery.empty());
    EXPECT_FALSE(ground_touch().dotyk);
    EXPECT_FALSE(dc->dotyk_poda);
}

// Jumping up through the platform from below: the body's platform list stays
// empty (the pair passes); standing on it lists it.
TEST_F(RexTest, APlatformMetFromBelowIsNotStoodOn) {
    load_sandbox();
    place(18);
    auto& own = *rex->get_component<dotyk_platforma>();
    play(look(true) + "0-5 hold up\nend 200");
    bool above = false;
    for (int i = 0; i < 40; ++i) {
        step(1);
        if (pos().y < 3.4f) {
            EXPECT_FALSE(own.obsahuje(&platform())) << "frame " << i << " y " << pos().y;
        }
        above = above || pos().y > 3.45f;
    }
    EXPECT_TRUE(above) << "the jump carried the body above the platform";
    step(80);
    EXPECT_NEAR(pos().y, 3.4f, 0.05f) << "and it came down on top";
    EXPECT_TRUE(own.obsahuje(&platform()));
    EXPECT_TRUE(dc->dotyk_poda);
}

namespace {
engine::Object* trigger_at(engine::Engine& eng, const char* name, engine::Object* parent, Vec3 at, float size) {
    engine::Object* o = eng.create_object(name, parent);
    o->set_position(at);
    auto* box = o->add_component<engine::BoxCollider2D>();
    box->is_trigger = true;
    box->size = {size, size};
    return o;
}
}  // namespace

// The heel marks a car's body when it meets the car's roof, and lets go when
// that roof contact ends, even while the body itself still touches the heel.
TEST_F(RexTest, TheHeelLetsGoOfACarWhenItsRoofContactEnds) {
    load_sandbox();
    place(10);
    engine::Object* heel = find("trex/trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata");
    auto* pata = heel->get_component<dotyk_pata>();
    ASSERT_NE(pata, nullptr);
    EXPECT_EQ(pata->dico.get(), dc);
    Vec3 at = heel->position();
    engine::Object* car = eng->create_object("auto_test");
    engine::Object* karoseria = trigger_at(*eng, "karoseria", car, at + Vec3(0.3f, 0, 0), 1.5f);
    engine::Object* roof = trigger_at(*eng, "karo_strecha", karoseria, at, 0.6f);
    step(3);
    EXPECT_EQ(pata->rozpucenec.get(), karoseria);
    roof->set_position(at + Vec3(0, 30, 0));
    step(3);
    EXPECT_EQ(pata->rozpucenec.get(), nullptr) << "the roof has gone, though the body still touches the heel";
}

// A person under the heel counts only while the rex comes down on it.
TEST_F(RexTest, TheHeelCrushesAPersonOnlyWhenComingDown) {
    load_sandbox();
    place(10);
    engine::Object* heel = find("trex/trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata");
    auto* pata = heel->get_component<dotyk_pata>();
    engine::Object* panko = trigger_at(*eng, "panko_test", nullptr, heel->position(), 0.5f);
    step(3);
    EXPECT_EQ(pata->rozpucenec.get(), nullptr) << "standing: no crush";
    panko->set_position(heel->position() + Vec3(0, 40, 0));
    step(2);
    dc->je_v_landingu = true;
    panko->set_position(heel->position());
    step(1);
    EXPECT_EQ(pata->rozpucenec.get(), panko);
}

// Animation events: footfalls alternate through a run, and a landing plays its
// thud and raises dust, a copy of "prach_vzor" under "bordel" that goes again.
TEST_F(RexTest, FootstepsAndLandingDust) {
    load_sandbox();
    engine::Object* anim_obj = find("trex/trex_anim");
    anim_obj->add_component<fixture::test_rex_eventy>();
    place(6);
    log().clear();
    play(look(true) + "0-150 hold right\nend 200");
    step(60);  // up to speed, in the run
    log().clear();
    auto* krok1 = find("trex/gramec/dino_krok01")->get_component<engine::AudioSource>();
    auto* krok2 = find("trex/gramec/dino_krok02")->get_component<engine::AudioSource>();
    int heard = 0;
    for (int i = 0; i < 90; ++i) {
        step(1);
        heard += krok1->is_playing() || krok2->is_playing();
    }
    EXPECT_GT(heard, 20) << "the footfalls sound from the rex's gramec";
    std::vector<std::string> steps;
    for (auto& l : log())
        if (l.rfind("rex:sound:dino_krok", 0) == 0) steps.push_back(l);
    EXPECT_GE(steps.size(), 3u) << "a run of 1.5 s";
    EXPECT_LE(steps.size(), 6u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << "left, right, left";

    log().clear();
    place(40, NAN, 0);
    dc->rb->set_position({20, 6});  // in the air over flat ground
    engine::Object* bordel = find("bordel");
    size_t before = bordel->child_count();
    step(70);
    EXPECT_EQ(std::count(log().begin(), log().end(), "rex:dust"), 1);
    EXPECT_EQ(std::count(log().begin(), log().end(), "rex:sound:dino_land"), 1);
    ASSERT_EQ(bordel->child_count(), before + 1);
    engine::Object* dust = bordel->child(bordel->child_count() - 1);
    EXPECT_EQ(dust->name(), "prach_vzor");
    EXPECT_TRUE(dust->active_self());
    Vec3 toes = find("trex/trex_anim/iks/r_foot_ik/r_toes_ik/prachotvorca")->position();
    EXPECT_NEAR(dust->position().x, toes.x, 1.0f) << "at the toes";
    step(130);
    EXPECT_EQ(bordel->child_count(), before) << "the dust is gone after its time";
}

// Feet plant: through a steady run, while a foot is down its toes keep their
// place on the ground.
TEST_F(RexTest, FeetStayPutWhileTheyAreDown) {
    load_sandbox();
    place(5);
    play(look(true) + "0-200 hold right\nend 200");
    step(60);
    engine::Object* toes[2] = {find("trex/trex_anim/hips/thigh_r/shin_r/foot_r/toes_r"),
                               find("trex/trex_anim/hips/thigh_l/shin_l/foot_l/toes_l")};
    float ground[2] = {0.34f * 0.76f, 0.48f * 0.76f};  // the balls of the feet when flat
    std::vector<float> down[2];
    int stances[2] = {0, 0};
    for (int i = 0; i < 100; ++i) {
        step(1);
        for (int k = 0; k < 2; ++k) {
            Vec3 p = toes[k]->position();
            if (p.y < ground[k] + 0.02f) {
                down[k].push_back(p.x);
            } else {
                if (down[k].size() >= 8) {
                    ++stances[k];
                    // The first frames are the foot settling as it meets the ground.
                    auto [lo, hi] = std::minmax_element(down[k].begin() + 3, down[k].end());
                    EXPECT_LT(*hi - *lo, 0.03f) << "foot " << k << " slid while down";
                }
                down[k].clear();
            }
        }
    }
    EXPECT_GE(stances[0], 2);
    EXPECT_GE(stances[1], 2);
}

// The head aim: the target lies five units from the look origin, 35 degrees
// above the line to the marker, never far below the look origin, and the head
// turns up and down with the marker.
TEST_F(RexTest, TheHeadFollowsTheAimMarker) {
    load_sandbox();
    place(10);
    engine::Object* head = find("trex/trex_anim/hips/spine/neck/head");
    float angles[3];
    const char* heights[3] = {"0.75", "0.45", "0.1"};  // low, level, high on the screen
    for (int k = 0; k < 3; ++k) {
        play(std::string("0 mouse 0.9 ") + heights[k] + "\nend 20");
        step(20);
        Vec3 o = dc->bod_o->position();
        Vec3 m = dc->kukatko->position();
        Vec3 t = dc->head_ik->position();
        Vec2 u = glm::normalize(Vec2(m.x - o.x, m.y - o.y));
        float a = glm::radians(35.f);
        Vec2 want = Vec2(o.x, o.y) + 5.f * Vec2(u.x * std::cos(a) - u.y * std::sin(a), u.x * std::sin(a) + u.y * std::cos(a));
        want.y = std::max(want.y, o.y - 4);
        EXPECT_NEAR(t.x, want.x, 1e-3f);
        EXPECT_NEAR(t.y, want.y, 1e-3f);
        angles[k] = engine::wrap180(head->euler().z);
    }
    EXPECT_GT(angles[1], angles[0] + 5) << "level looks higher than low";
    EXPECT_GT(angles[2], angles[1] + 5) << "high looks higher than level";
    EXPECT_FLOAT_EQ(dc->vzdialko, 5);
    EXPECT_FLOAT_EQ(dc->pridavok, 35);
}

// Under a low ceiling the head target is not aimed: it sinks towards two units
// above the ceiling line and forward of the rex, smoothly.
TEST_F(RexTest, ALowCeilingKeepsTheHeadDown) {
    load_sandbox();
    place(10);
    play("0 mouse 0.9 0.1\nend 100");
    step(20);
    float high = dc->head_ik->position().y;
    dc->strop_y = 1.5f;
    step(1);
    float y1 = dc->head_ik->position().y;
    EXPECT_LT(y1, high);
    EXPECT_GT(y1, 3.5f) << "only part of the way in one frame";
    EXPECT_FLOAT_EQ(dc->cas_strop, 0.5f);
    step(60);
    EXPECT_NEAR(dc->head_ik->position().y, 3.5f, 0.05f);
    dc->strop_y = 0;
    step(1);
    EXPECT_LT(dc->head_ik->position().y, high) << "eases back up over half a second";
    step(40);
    EXPECT_NEAR(dc->head_ik->position().y, high, 0.05f);
}

// After the level has ended the rex stops obeying the input; with nothing to
// look at it faces left and looks four units ahead, and with a wreck close on
// its right it backs away from it at speed 5 while facing it.
TEST_F(RexTest, AfterTheLevelEndsItLooksAtWhatItIsGiven) {
    load_sandbox();
    place(20);
    play(look(true) + "0-100 hold right\nend 100");
    ::_game::well_done_vybehlo = true;
    step(5);
    EXPECT_FLOAT_EQ(dc->move_x, 0);
    EXPECT_FALSE(dc->facing_right);
    EXPECT_NEAR(dc->kukatko->position().x, pos().x - 4, 1e-3f);

    engine::Object* vrak = eng->create_object("vrak");
    vrak->set_position({pos().x + 3, 1, 0});
    dc->predmet_na_kukanie_po_well_done = vrak;
    step(2);
    EXPECT_TRUE(dc->facing_right);
    EXPECT_EQ(dc->smer, 1);
    EXPECT_NEAR(velocity().x, -5, 0.3f) << "backs off from it";
    step(60);
    EXPECT_GT(vrak->position().x - pos().x, 4.4f) << "until it is 4.5 away";
    EXPECT_TRUE(dc->facing_right);
    ::_game::well_done_vybehlo = false;
}
