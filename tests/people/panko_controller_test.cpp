// Person behaviour in a headless level with the rex: waking, fleeing, the
// ragdoll and getting up, life and death, running past a border, the rex's
// foot, the police car's people, the stumble and the first animation.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "people/people_fixture.hpp"
#include "people/zbierac_hodnot_rag.hpp"
#include "rex/dotyk_pata.hpp"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using peopletest::person;

namespace {

const char* kCivil = R"("automatika": "clovek", "typ_zbran": 0)";

float max_spin(Object& ragdoll2) {
    float m = 0;
    for (auto* b : ragdoll2.get_components_in_children<engine::Rigidbody2D>()) m = std::max(m, std::fabs(b->angular_velocity()));
    return m;
}

}  // namespace

// The rex wakes a dormant person in front of its aim point from 7 units, one
// behind it from 2, and one with a floor height set only from within it.
TEST_F(PeopleTest, WakingByDistanceInFrontBehindAndByHeight) {
    struct Row {
        const char* what;
        float offset;      // person x minus the aim point's x
        bool faces_left;
        float rex_floor;   // the rex stands on a shelf this high (0: the ground)
        const char* extra;
        bool wakes;
    };
    const Row rows[] = {
        {"5 in front", 5, true, 0, "", true},
        {"8 in front", 8, true, 0, "", false},
        {"5 behind", -5, true, 0, "", false},
        {"1.5 behind", -1.5f, true, 0, "", true},
        {"5 in front, facing right", -5, false, 0, "", true},
        {"5 in front, rex 4 higher, floors of 3", 5, true, 4.88f, R"(, "poschodovy": 3)", false},
        {"5 in front, rex 2 higher, floors of 3", 5, true, 2.88f, R"(, "poschodovy": 3)", true},
        {"5 in front, rex 4 higher, any floor", 5, true, 4.88f, "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string shelf = r.rex_floor > 0 ? ", " + peopletest::shelf("polica", -4, 4, r.rex_floor) : "";
        build(peopletest::rex(0, r.rex_floor) + shelf + ", " +
              person("panko01", -30, 0, std::string(kCivil) + r.extra, r.faces_left));
        step(20);
        panko_controller& p = pc("panko01");
        ASSERT_FALSE(p.aktivny) << "far away";
        ASSERT_NE(p.mieritko.get(), nullptr);
        const float aim = p.mieritko->position().x;
        put("panko01", aim + r.offset, 0.88f);
        step(3);
        EXPECT_EQ(p.aktivny, r.wakes);
    }
}

// Woken, a civilian runs away from the rex; a suicidal one comes at it and
// stops within reach.
TEST_F(PeopleTest, ACivilianFleesAndASuicidalOneComesAtTheRex) {
    build(peopletest::rex(0) + ", " + person("panko01", 9, 0, kCivil, true) + ", " +
          person("panko02", 9, 0, std::string(kCivil) + R"(, "samovrah": true)", true));
    step(150);
    panko_controller& civ = pc("panko01");
    panko_controller& sam = pc("panko02");
    ASSERT_TRUE(civ.aktivny);
    ASSERT_TRUE(sam.aktivny);
    EXPECT_TRUE(civ.facing_right) << "turned away from the rex";
    EXPECT_GT(civ.go().position().x, 13) << "and ran";
    EXPECT_LT(sam.go().position().x, 6.5f) << "came towards the rex";
    EXPECT_LT(sam.vzd_rex, 4.0f);
}

// Pushed hard and felled, a person becomes a ragdoll that carries on the push
// without spinning, lies still for 2.5 s and gets up where its hip lies. A
// fall asked for while it lies waits and is served once it is up. Felled in
// its first step, or in the step it turned round, it does not spin either.
TEST_F(PeopleTest, APushedPersonFallsLiesStillAndGetsUpWhereItsHipLies) {
    struct Row {
        const char* what;
        int wait;      // steps after the start before the fall
        bool turn;     // turns round in the step before
        Vec2 push;
    };
    const Row rows[] = {{"pushed", 40, false, {7, 3}}, {"at once", 0, false, {0, 0}}, {"turning", 40, true, {0, 0}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        load(peopletest::level(person("panko01", 0, 0, kCivil)), "people_test");
        panko_controller& p = pc("panko01");
        if (r.wait == 0) {
            p.odpadni("");  // before its first step
            step(1);
        } else {
            step(r.wait);
            if (r.turn) {
                p.go().set_local_euler({0, 180, 0});
                p.facing_right = false;
            }
            p.rb->set_velocity(r.push);
            step(1);
            p.odpadni("");
            step(1);
        }
        ASSERT_NE(p.ragdoll2.get(), nullptr);
        Object& rag = *p.ragdoll2;
        EXPECT_EQ(rag.name(), "ragdoll2");
        EXPECT_FALSE(p.bones->active_self());
        EXPECT_FALSE(p.rb->is_simulating());
        auto* hip = rag.child("hip_ragdoll")->get_component<engine::Rigidbody2D>();
        EXPECT_GT(hip->velocity().x, r.push.x * 0.6f - 0.5f) << "the push carries on";
        EXPECT_LT(max_spin(rag), 400) << "no limb spins from the fall itself";
        // Lies still, then gets up 2.5 s after the hip came to rest.
        int still = -1, up = -1;
        Vec3 hip_at;
        for (int f = 0; f < 900; ++f) {
            hip_at = p.hip_ragdoll2->position();
            float v = glm::length(p.hip_ragdoll2->get_component<engine::Rigidbody2D>()->velocity());
            if (v >= 0.5f) still = -1;
            else if (still < 0) still = f;
            if (f == 60) p.odpadni("");  // asked while lying: waits
            step(1);
            if (!p.ragdoll2) {
                up = f;
                break;
            }
        }
        ASSERT_GE(up, 0) << "got up";
        EXPECT_NEAR(up - still, 150, 3) << "after 2.5 s of lying still";
        EXPECT_NEAR(p.go().position().x, hip_at.x, 0.05f);
        EXPECT_NEAR(p.go().position().y, hip_at.y + 0.78f, 0.05f);
        EXPECT_TRUE(p.anim->is_playing("panko_rise_brucho") || p.anim->is_playing("panko_rise_chrbat") ||
                    p.anim->will_be_playing("panko_rise_brucho") || p.anim->will_be_playing("panko_rise_chrbat"));
        EXPECT_TRUE(p.bones->active_self());
        // The fall asked for while it lay comes now, with a copy of its own.
        step(1);
        ASSERT_NE(p.ragdoll2.get(), nullptr) << "falls again at once";
        EXPECT_EQ(p.torso_ragdoll2.get(), p.ragdoll2->child("torso_ragdoll")) << "the new copy's torso";
        EXPECT_EQ(p.hip_ragdoll2.get(), p.ragdoll2->child("hip_ragdoll"));
    }
}

// A ragdoll that keeps sliding does not get up; a short one ("ostrov") gets
// up 0.3 s after it stops, however long it slid.
TEST_F(PeopleTest, SlidingRagdollsStayDownAndAShortOneKeepsItsShortTime) {
    build(person("panko01", 0, 0, kCivil));
    panko_controller& p = pc("panko01");
    p.odpadni("ostrov");
    step(2);
    ASSERT_NE(p.ragdoll2.get(), nullptr);
    auto* hip = p.hip_ragdoll2->get_component<engine::Rigidbody2D>();
    for (int f = 0; f < 240; ++f) {
        hip->set_velocity({1.5f, hip->velocity().y});
        step(1);
        ASSERT_NE(p.ragdoll2.get(), nullptr) << "still sliding, frame " << f;
    }
    EXPECT_FLOAT_EQ(p.trvanie_odpadnutia, 0.3f) << "the short ragdoll's own still time";
    int f = step_until([&] { return !p.ragdoll2; }, 240);
    EXPECT_GE(f, 18);
    EXPECT_LT(f, 90) << "up soon after it came to rest, not 2.5 s later";
}

// The recorder reads the shortest turn between steps: a limb passing 0/360
// is not a whole turn.
TEST_F(PeopleTest, TheLimbRecorderTakesTheShortWayRound) {
    build(person("panko01", 0, 0, kCivil));
    Object& torso = *find("panko01/bones/hip_bone/torso_bone");
    auto* zb = torso.get_component<zbierac_hodnot_rag>();
    ASSERT_NE(zb, nullptr);
    find("panko01")->get_component<engine::Animator>()->set_enabled(false);
    torso.set_euler({0, 0, 358});
    step(1);
    torso.set_euler({0, 0, 2});
    step(1);
    EXPECT_NEAR(zb->ang_vel, 4 * 60, 1);
    EXPECT_NEAR(zb->zvierac, 0, 0.5f) << "the waist's rest angle: torso over hip";
    Object& arm = *find("panko01/bones/hip_bone/torso_bone/arm_bone");
    EXPECT_NEAR(std::fabs(arm.get_component<zbierac_hodnot_rag>()->zvierac), 180, 0.5f)
        << "the shoulder's: the arm hangs from the torso";
}

// Life: crossing 66 and 33 and reaching 0 each scream and fell the person,
// except while it lies alive; death pays 100 points once, an arrow marks the
// corpse, and a dead person stays down.
TEST_F(PeopleTest, LifeThresholdsScreamsDeathPaysOnceAndTheDeadStayDown) {
    build(person("panko01", 0, 0, R"("typ": 1, "typ_zbran": 0)"));
    panko_controller& p = pc("panko01");
    _game& g = game();
    const int score0 = g.score_level;
    p.zivot = 60;
    step(1);
    EXPECT_TRUE(p.aktivny) << "hurt wakes";
    EXPECT_TRUE(screams("panko01"));
    step(1);
    ASSERT_NE(p.ragdoll2.get(), nullptr);
    step(90);
    ASSERT_FALSE(screams("panko01"));
    p.zivot = 30;  // crosses 33 while lying alive: silent
    step(2);
    EXPECT_FALSE(screams("panko01"));
    p.zivot = 0;
    step(1);
    EXPECT_TRUE(screams("panko01")) << "death always screams";
    EXPECT_EQ(g.score_level, score0 + 100);
    EXPECT_TRUE(p.sipka_ukazana);
    seconds(2);
    EXPECT_TRUE(active("panko01/lifebar/sipka_lifebar")) << "the arrow over the corpse";
    p.zivot = -20;
    seconds(5);
    EXPECT_EQ(g.score_level, score0 + 100) << "paid once";
    EXPECT_NE(p.ragdoll2.get(), nullptr) << "the dead stay down";
    // 66 itself is no crossing, and 66 -> 50 is none either.
    build(person("panko02", 0, 0, R"("typ": 5, "typ_zbran": 0)"));
    panko_controller& q = pc("panko02");
    q.zivot = 66;
    step(2);
    q.zivot = 50;
    step(2);
    EXPECT_EQ(q.ragdoll2.get(), nullptr);
    EXPECT_FALSE(screams("panko02"));
}

// An unarmed person who runs past a border fails the level with "food
// escaped" and "gone" on that side; a guard posted beyond it does not, nor
// one stopped by a wall just inside, nor one once the level is decided. Each
// is woken by the rex near a border and runs from it on its own feet (the
// armed guard stands: armed people never run).
TEST_F(PeopleTest, RunningPastABorderFailsTheLevel) {
    struct Row {
        const char* what;
        float rex_x;
        float person_x;      // woken in front of the rex's aim or behind it (from 10)
        bool faces_left;
        const char* fields;  // more of the person's settings
        int weapon;
        bool decided;        // the level has already ended well
        bool wall;           // a wall just inside the right border
        bool fails;
        const char* box;
    };
    const Row rows[] = {
        {"right", 28, 37, true, "", 0, false, false, true, "Canvas/textboxy/textbox_right"},
        {"left", -30, -35, true, "", 0, false, false, true, "Canvas/textboxy/textbox_left"},
        // An armed one never runs: a guard posted beyond the border stands its ground there.
        {"armed", 33, 42, true, "", 1, false, false, false, ""},
        {"after the end", 28, 37, true, "", 0, true, false, false, ""},
        {"stopped inside", 28, 37, true, "", 0, false, true, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string wall = r.wall ? ", " + std::string(R"({"name": "stena", "tag": "poda", "layer": "poda",
            "position": [39.5, 2], "components": [{"type": "BoxCollider2D", "fields": {"size": [0.6, 4]}}]})") : "";
        build(peopletest::rex(r.rex_x) + wall + ", " +
              person("panko01", r.person_x, 0,
                     R"("automatika": "clovek", "vzd_aktivny_zozadu": 10, "typ_zbran": )" + std::to_string(r.weapon) +
                         r.fields,
                     r.faces_left));
        if (r.decided) _game::well_done_vybehlo = true;
        panko_controller& p = pc("panko01");
        const float border = r.person_x > 0 ? 40 : -40;
        auto past = [&] { return std::fabs(p.go().position().x) > std::fabs(border); };
        // It runs, never moved by the test: at most 10 s to the border.
        bool failed_inside = false;
        const int f = step_until(
            [&] {
                failed_inside |= _game::failed_vybehlo && !past();
                return past() || (r.wall && p.go().position().x > 38.5f);
            },
            600);
        step(r.weapon ? 120 : 3);
        EXPECT_TRUE(p.aktivny) << "the rex woke it";
        EXPECT_EQ(p.ragdoll2.get(), nullptr) << "on its feet, not thrown";
        EXPECT_FALSE(failed_inside);
        if (r.fails) {
            ASSERT_GE(f, 0) << "it never reached the border; at x " << p.go().position().x;
            EXPECT_TRUE(_game::failed_vybehlo);
            EXPECT_EQ(text("Canvas/failed/dovod_failed_txt"), "food escaped");
            EXPECT_TRUE(active(r.box));
            EXPECT_EQ(text(r.box), "gone");
        } else {
            step(60);
            EXPECT_FALSE(_game::failed_vybehlo) << "at x " << p.go().position().x;
        }
        if (r.wall) {
            EXPECT_GT(p.go().position().x, 37.5f) << "it ran up to the wall";
            EXPECT_FALSE(past());
        }
        if (r.decided || r.weapon) {
            EXPECT_TRUE(past()) << "out beyond the border, and nothing happened";
        }
    }
}

// The rex comes down from a jump on a person: the person loses 51 and falls.
TEST_F(PeopleTest, APersonUnderTheRexsFootOnLandingIsCrushed) {
    build(peopletest::rex(0) + ", " +
          person("panko01", -30, 0, std::string(kCivil) + R"(, "statik": true, "vzd_aktivny": 0.1, "vzd_aktivny_zozadu": 0.1)"));
    step(30);
    Object* heel = find("trex/trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata");
    ASSERT_NE(heel, nullptr);
    put("panko01", heel->position().x, 0.88f);
    panko_controller& p = pc("panko01");
    p.aktivny = true;  // awake and standing its ground
    step(5);
    ASSERT_EQ(p.ragdoll2.get(), nullptr) << "standing beside it: no crush";
    play("0 press up\nend 2");
    int f = step_until([&] { return p.ragdoll2.get() != nullptr; }, 180);
    ASSERT_GE(f, 0) << "crushed on landing";
    EXPECT_FLOAT_EQ(p.zivot, 49);
    step(30);
    EXPECT_FLOAT_EQ(p.zivot, 49) << "once";
    // One that came under the heel while the rex still rose (no crush then)
    // is crushed once the rex comes down on it.
    build(peopletest::rex(0) + ", " + person("panko03", -30, 0, std::string(kCivil) + R"(, "statik": true)"));
    step(30);
    heel = find("trex/trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata");
    panko_controller& q = pc("panko03");
    q.aktivny = true;
    q.rb->gravity_scale = 0;  // held in the air where the heel passes
    play("0 press up\nend 2");
    ASSERT_GE(step_until([&] { return dc().je_v_skoku && dc().rb->velocity().y < 1.5f; }, 120), 0);
    put("panko03", heel->position().x, heel->position().y + 0.6f);
    step(2);
    ASSERT_FLOAT_EQ(q.zivot, 100) << "rising: no crush";
    ASSERT_GE(step_until([&] { return q.ragdoll2.get() != nullptr; }, 60), 0) << "crushed coming down";
    EXPECT_FLOAT_EQ(q.zivot, 49);
    // One that the rex's feet do not fell stays up and whole.
    build(peopletest::rex(0) + ", " +
          person("panko02", -30, 0, std::string(kCivil) + R"(, "statik": true, "neodpadnutelny": true)"));
    step(30);
    heel = find("trex/trex_anim/iks/r_foot_ik/r_toes_ik/detektor_pata");
    put("panko02", heel->position().x, 0.88f);
    pc("panko02").aktivny = true;
    step(5);
    play("0 press up\nend 2");
    step(120);
    EXPECT_FLOAT_EQ(pc("panko02").zivot, 100);
    EXPECT_EQ(pc("panko02").ragdoll2.get(), nullptr);
}

// Let out of a police car, a person walks away from the car's body at 3 and,
// 2.5 away (1 from a forklift), moves to the front layer.
TEST_F(PeopleTest, PeopleLeavingAPoliceCarWalkAwayThenComeToTheFront) {
    for (const char* car : {"policecar01", "forklift01"}) {
        SCOPED_TRACE(car);
        build(R"({"name": ")" + std::string(car) + R"(", "position": [0, 1], "children": [{"name": "karoseria"}]}, )" +
              person("panko01", 0.3, 0, R"("automatika": "policajt", "typ_zbran": 0, "pociatocna_hladina": "panko_vzadu")"));
        panko_controller& p = pc("panko01");
        p.aktivny = true;
        p.policecar_karo = find(std::string(car) + "/karoseria");
        step(2);
        EXPECT_NEAR(p.rb->velocity().x, 3, 0.5f) << "3 a step, less the ground's friction during it";
        const float limit = std::string(car).find("forklift") == 0 ? 1.0f : 2.5f;
        int f = step_until([&] { return !p.policecar_karo; }, 120);
        ASSERT_GE(f, 0);
        EXPECT_NEAR(glm::length(Vec2(p.go().position() - Vec3(0, 1, 0))), limit, 0.3f);
        EXPECT_EQ(p.aktualna_hladina, "panko_vpredu");
        EXPECT_EQ(find("panko01/bones/hip_bone/hip_pref")->get_component_in_children<engine::SpriteRenderer>()->sorting_layer,
                  "panko_vpredu");
    }
}

// A stumble left another way than by its end (a fall, a state played from
// outside) ends all the same, so the person turns again.
TEST_F(PeopleTest, AStumbleLeftEarlyEndsAndThePersonTurnsAgain) {
    build(peopletest::rex(0) + ", " + person("panko01", 7, 0, kCivil, true));
    panko_controller& p = pc("panko01");
    int f = step_until([&] { return p.aktivny; }, 60);
    ASSERT_GE(f, 0);
    p.podknutie = true;
    p.anim->set_trigger("goto_panko_stumble_back");
    step(6);
    ASSERT_TRUE(p.anim_isplaying("panko_stumble_back") || p.anim_willbeplaying("panko_stumble_back"));
    p.anim->play("panko_idle");
    step(3);
    EXPECT_FALSE(p.podknutie);
    // Facing the rex now, it turns away in the next steps.
    p.go().set_local_euler({0, 180, 0});
    p.facing_right = false;
    step(3);
    EXPECT_TRUE(p.facing_right);
}

// People that start in the same first animation each start at their own
// phase, a fraction of the clip.
TEST_F(PeopleTest, TheFirstAnimationStartsAtAPhaseOfItsOwn) {
    std::string crowd;
    for (int i = 0; i < 6; ++i)
        crowd += (i ? ", " : "") + person("panko0" + std::to_string(i), -30 + i, 0,
                                          std::string(kCivil) + R"(, "prva_animacia": "people/panko_pstros")");
    load(peopletest::level(crowd), "people_test");
    std::vector<float> phases;
    step(1);
    for (int i = 0; i < 6; ++i) {
        auto* a = find("panko0" + std::to_string(i))->get_component<engine::Animator>();
        ASSERT_EQ(a->current_state(), "panko_pstros");
        phases.push_back(a->normalized_time() - std::floor(a->normalized_time()));
        EXPECT_LT(a->normalized_time(), 1.05f) << "within the first cycle";
    }
    std::sort(phases.begin(), phases.end());
    EXPECT_GT(phases.back() - phases.front(), 0.2f) << "spread out";
}

// Set walking by a walk zone, a person faces its way and strolls; the rex
// coming near wakes it out of the walk, and it runs away.
TEST_F(PeopleTest, AWalkerStrollsItsWayUntilTheRexWakesIt) {
    build(peopletest::rex(-20) + ", " + person("panko01", 0, 0, kCivil));
    panko_controller& p = pc("panko01");
    p.smer_spacir = -1;
    p.aktivny = true;
    step(90);
    EXPECT_FALSE(p.facing_right) << "faces its way";
    const float x1 = p.go().position().x;
    EXPECT_LT(x1, -0.5f) << "and walks it";
    EXPECT_LT(std::fabs(p.rb->velocity().x), 0.5f * p.max_rychlost) << "at a stroll";
    EXPECT_EQ(p.smer_spacir, -1) << "the rex, far behind, does not wake it";
    // The rex before it, looking its way, its aim point about 5 away.
    dc().rb->set_position({x1 - 8, 0.02f});
    find("kukatko")->set_position({x1, 3, 0});
    int f = step_until([&] { return p.smer_spacir == 0; }, 30);
    ASSERT_GE(f, 0) << "woken";
    EXPECT_EQ(p.smer_spacir_zaloha, 0);
    step(60);
    EXPECT_GT(std::fabs(p.rb->velocity().x), 0.7f * p.max_rychlost) << "running now";
}

// Hurt, the life bar shows at once how much is left and fades; a person
// hiding its head gets an arrow over it, taken away when the level ends.
TEST_F(PeopleTest, TheLifeBarFlashesAndTheArrowMarksAHiderUntilTheEnd) {
    build(person("panko01", -2, 0, kCivil) + ", " +
          person("panko02", 2, 0, std::string(kCivil) + R"(, "statik": true, "prva_animacia": "people/panko_pstros")"));
    auto alpha = [&](const char* path) { return find(path)->get_component<engine::SpriteRenderer>()->color.a; };
    EXPECT_EQ(find("panko01/lifebar"), nullptr) << "no life bar until hurt";
    pc("panko01").zivot = 80;
    step(1);
    EXPECT_FLOAT_EQ(alpha("panko01/lifebar/bar_zaklad"), 1);
    EXPECT_FLOAT_EQ(alpha("panko01/lifebar/bar_podklad"), 1);
    EXPECT_NEAR(find("panko01/lifebar/bar_zaklad")->local_scale().x, 0.8f, 1e-4);
    seconds(0.6);
    EXPECT_FLOAT_EQ(alpha("panko01/lifebar/bar_zaklad"), 0) << "faded";

    panko_controller& h = pc("panko02");
    EXPECT_FALSE(active("panko02/lifebar/sipka_lifebar"));
    h.aktivny = true;
    step(2);
    EXPECT_TRUE(h.sipka_ukazana);
    EXPECT_TRUE(active("panko02/lifebar/sipka_lifebar"));
    seconds(2.1);
    EXPECT_NEAR(alpha("panko02/lifebar/sipka_lifebar/sipka02"), 1, 0.01) << "faded in";
    _game::well_done_vybehlo = true;
    step(2);
    EXPECT_TRUE(h.sipka_zamaskovana_na_konci);
    EXPECT_FALSE(active("panko02/lifebar/sipka_lifebar"));
}
