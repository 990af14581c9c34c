// The rex on its sandbox course, driven by input scripts: speed caps on flat
// ground, stopping from a run, jumping, slopes, crouching through a one-way
// platform, walking off a ledge, turning and the head aim.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics.hpp"
#include "engine/tween/tween.hpp"
#include "rex/walker_vlastnosti.hpp"
#include "rex_fixture.hpp"

using engine::Vec2;

namespace {

struct Track {
    std::vector<float> vx;  // velocity x after each frame
};

}  // namespace

// Forward: the driving force pushes only below 7.5, and a speed above 9.0 is
// cut back to 9.0. Backward (facing right, pushing left): the force pushes
// only below 2.25 and a speed above 3.75 is cut to 3.75. Frame by frame: a
// frame that starts below the force limit speeds up, one that starts at or
// above it only slows (friction), and one that starts above the cap ends at
// or under it.
TEST_F(RexTest, FlatGroundSpeedCaps) {
    struct Case {
        const char* key;
        float force_limit, cap;
        const char* state;
    } cases[] = {{"right", 7.5f, 9.0f, "dino_run"}, {"left", 2.25f, 3.75f, "dino_walk_dozadu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        load_sandbox();
        place(8);
        play(look(true) + "0-200 hold " + c.key + "\nend 200");
        std::vector<float> v;
        for (int i = 0; i < 150; ++i) {
            step(1);
            v.push_back(std::fabs(velocity().x));
        }
        EXPECT_TRUE(dc->facing_right) << "walking backwards does not turn the rex";
        EXPECT_EQ(dc->anim->current_state(), c.state);
        int pushed = 0, coasted = 0, cut = 0;
        for (size_t i = 40; i + 1 < v.size(); ++i) {
            if (v[i] < c.force_limit) {
                EXPECT_GT(v[i + 1], v[i]) << "frame " << i << " at " << v[i] << " is pushed";
                ++pushed;
            } else if (v[i] > c.force_limit + 0.01f) {
                EXPECT_LE(v[i + 1], v[i] + 1e-4f) << "frame " << i << " at " << v[i] << " is not pushed";
                ++coasted;
            }
            if (v[i] > c.cap + 0.01f) {
                EXPECT_LE(v[i + 1], c.cap + 1e-3f) << "frame " << i << " at " << v[i] << " is cut";
                ++cut;
            }
        }
        EXPECT_GE(pushed, 4);
        EXPECT_GT(coasted, 20);
        EXPECT_GT(cut, 3) << "one push from just under the limit overshoots the cap";
        float mean = 0;
        for (size_t i = 40; i < v.size(); ++i) mean += v[i];
        mean /= float(v.size() - 40);
        EXPECT_GT(mean, c.force_limit);
        EXPECT_LT(mean, c.cap);
    }
}

// Letting go of the input in a run: at 3.5 (falling, released for more than
// 0.1 s) the rex skids into the stop at 3.8 in its facing; at 2.5 the speed
// only decays by 0.9 a step.
TEST_F(RexTest, SkidStopAtSpeedAndDecayBelowIt) {
    struct Case {
        float speed;
        bool skids;
    } cases[] = {{3.5f, true}, {2.5f, false}};
    for (bool right : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(right ? "facing right at " : "facing left at ") + std::to_string(c.speed));
            load_sandbox();
            place(12);
            float s = right ? 1.f : -1.f;
            play(look(right) + "0-70 hold " + (right ? "right" : "left") + "\nend 90");
            step(70);
            ASSERT_EQ(dc->anim->current_state(), "dino_run");
            ASSERT_EQ(dc->anim->next_state(), "");
            // Let go (the input is released this frame) with the run slowing through the speed.
            dc->move_x = 0;
            dc->rb->set_velocity({c.speed * s, 0});
            dc->speed = c.speed;
            dc->speed_zaloha = c.speed + 0.3f;
            dc->trvanie_move_x = 0.15f;
            step(1);
            float vx = velocity().x * s;
            if (c.skids) {
                EXPECT_NEAR(vx, 3.8f, 0.15f) << "the skid sets 3.8 (less this step's friction)";
                step(12);
                EXPECT_EQ(dc->anim->current_state(), "dino_stop_run");
            } else {
                EXPECT_NEAR(vx, c.speed * 0.9f, 0.15f);
                step(12);
                EXPECT_NE(dc->anim->current_state(), "dino_stop_run");
                EXPECT_NE(dc->anim->next_state(), "dino_stop_run");
            }
        }
}

// The same skid from real play: running at full speed and letting go.
TEST_F(RexTest, ReleasingARunSkidsIntoTheStop) {
    load_sandbox();
    place(6);
    play(look(true) + "0-80 hold right\nend 200");
    float at_trigger = -1;
    bool stopped = false;
    for (int i = 0; i < 140; ++i) {
        float before = velocity().x;
        step(1);
        if (at_trigger < 0 && dc->anim->next_state() == "dino_stop_run") at_trigger = before;
        stopped = stopped || dc->anim->current_state() == "dino_stop_run";
    }
    EXPECT_TRUE(stopped);
    EXPECT_GT(at_trigger, 3.0f) << "released at speed";
    EXPECT_NEAR(velocity().x, 0, 0.05f) << "and came to rest";
    EXPECT_EQ(dc->anim->current_state(), "dino_idle");
}

// Holding "up" jumps once; only after the input is back at 0 on the ground does
// the next press jump again.
TEST_F(RexTest, AJumpNeedsTheInputBackAtZero) {
    load_sandbox();
    place(8);
    play(look(true) + "0-200 hold up\n230-240 hold up\nend 300");
    int jumps = 0;
    bool was = false;
    float top = 0;
    for (int i = 0; i < 300; ++i) {
        step(1);
        bool now = dc->anim->current_state() == "dino_jump";
        if (now && !was) ++jumps;
        was = now;
        top = std::max(top, pos().y);
        if (i == 199) {
            EXPECT_EQ(jumps, 1) << "held up for over three seconds: one jump";
            EXPECT_FALSE(dc->je_v_skoku) << "and it has landed";
        }
    }
    EXPECT_EQ(jumps, 2) << "released and pressed again";
    EXPECT_GT(top, 3.5f) << "a jump clears the platform's height";
}

// A touch-stick deflection of a third of the radius or more is full input.
TEST(RexInput, StickDeflectionToMovement) {
    struct Case {
        float axis, move;
    } cases[] = {{0, 0}, {0.3f, 0}, {0.34f, 1}, {-0.34f, -1}, {-0.3f, 0}, {0.7f, 1}, {1, 1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(dino_controller::os_paky(c.axis), c.move) << c.axis;
}

// A slope's angle as the rex reads it: up to 45 degrees either way counts,
// anything steeper (or upside down, at 180) is flat.
TEST(RexSlopes, AnglesThatCount) {
    struct Case {
        float z, read;
    } cases[] = {{0, 0}, {30, 30}, {45, 45}, {45.5f, 0}, {50, 0}, {180, 0}, {270, 0}, {314.5f, 0},
                 {315, 315}, {330, 330}, {-30, 330}, {390, 30}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(dotyk_walker::citany_uhol(c.z), c.read) << c.z;
}

// Climbing means going uphill whichever way the rex faces; flat is no climb.
TEST(RexSlopes, ClimbingInBothFacings) {
    struct Case {
        float uhol;
        int smer;
        bool climbs;
    } cases[] = {{30, 1, true}, {30, -1, false}, {330, 1, false}, {330, -1, true}, {0, 1, false}, {0, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(dino_controller::stupa(c.uhol, c.smer), c.climbs) << c.uhol << " facing " << c.smer;
}

// Standing in a slope band turned 50 degrees the rex stays level; at 330 it
// tilts 30 degrees down to the right (facing right) and the same slope seen
// facing left tilts it the other way round its mirrored axis.
TEST_F(RexTest, SlopeBandsTiltTheRex) {
    struct Case {
        float z;
        bool right;
        float read, tilt;  // the detector's angle and the rex's local z after the tween
    } cases[] = {{50, true, 0, 0}, {330, true, 330, 330}, {330, false, 330, 30}, {20, false, 20, 340},
                 {180, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.z) + (c.right ? " facing right" : " facing left"));
        load_sandbox();
        place(8);
        play(look(c.right) + "end 100");
        step(10);
        engine::Object* band = eng->create_object("walker_test");
        band->set_position({8, 0, 0});
        band->set_local_euler({0, 0, c.z});
        auto* box = band->add_component<engine::BoxCollider2D>();
        box->is_trigger = true;
        box->size = {3, 3};
        if (c.z == 20) band->add_component<walker_vlastnosti>()->koef_spomalenia_vystup = 0.7f;
        step(40);
        EXPECT_TRUE(dc->dotyk_walker);
        EXPECT_FLOAT_EQ(dc->koef_spomalenia_vystup, c.z == 20 ? 0.7f : 1.f) << "the slope's own speed factor";
        EXPECT_FLOAT_EQ(dc->uhol_walker, c.read);
        EXPECT_NEAR(engine::delta_angle(rex->local_euler().z, c.tilt), 0, 0.5f) << rex->local_euler().z;
        EXPECT_EQ(rex->local_euler().y, c.right ? 0 : 180);
    }
}

// On both slopes of the course, facing either way: climbing is slower than
// descending, the climb is held to 0.6 of the top speed, and the animator
// hears "walker" only while climbing.
TEST_F(RexTest, ClimbingIsSlowerThanDescendingInBothFacings) {
    struct Run {
        const char* what;
        float start;
        bool right;
        bool climbs;
    } runs[] = {{"up the first slope facing right", 31, true, true},
                {"down the first slope facing left", 43, false, false},
                {"up the descent facing left", 124, false, true},
                {"down the descent facing right", 115, true, false}};
    float speed[4];
    for (int r = 0; r < 4; ++r) {
        const Run& run = runs[r];
        SCOPED_TRACE(run.what);
        load_sandbox();
        place(run.start, NAN, 5);
        play(look(run.right) + "10-60 hold " + (run.right ? "right" : "left") + "\nend 70");
        step(30);
        float sum = 0, before = std::fabs(velocity().x);
        const float cap = 1.2f * 0.6f * 7.5f;
        for (int i = 0; i < 25; ++i) {
            step(1);
            ASSERT_TRUE(dc->dotyk_walker) << "still on the slope at frame " << i;
            float vx = std::fabs(velocity().x);
            sum += vx;
            if (run.climbs && before > cap + 0.01f) {
                EXPECT_LE(vx, cap + 0.01f) << "cut to the climbing cap";
            }
            before = vx;
            EXPECT_EQ(dc->anim->get_bool("walker"), run.climbs);
        }
        EXPECT_EQ(dc->facing_right, run.right);
        speed[r] = sum / 25;
        if (run.climbs) {
            EXPECT_LT(speed[r], cap);
            EXPECT_GT(speed[r], 0.6f * 7.5f * 0.8f);
        }
    }
    EXPECT_LT(speed[0], speed[1]) << "facing right up vs facing left down";
    EXPECT_LT(speed[2], speed[3]) << "facing left up vs facing right down";
}

// Crouching on the one-way platform for 0.3 s drops the rex through it; the
// platform cannot catch it while the platform detector still overlaps it, and
// lets the body stand on it again once the detector has left. A shorter
// crouch does not drop.
TEST_F(RexTest, CrouchingDropsThroughAOneWayPlatform) {
    for (int crouch_frames : {5, 45}) {
        SCOPED_TRACE(crouch_frames);
        load_sandbox();
        place(18, 3.45f);
        ASSERT_NEAR(pos().y, 3.4f, 0.05f) << "standing on the platform";
        ASSERT_EQ(platform_detector().posledna(), &platform()) << "the detector over the body holds the platform";
        play(look(true) + "0-" + std::to_string(crouch_frames) + " hold down\nend 200");
        bool dropped = false, passed = false;
        for (int i = 0; i < 150; ++i) {
            step(1);
            bool ignoring = engine::physics::is_ignoring_collision(body(), platform());
            if (ignoring && !dropped) {
                dropped = true;
                EXPECT_TRUE(dc->je_v_skoku);
                EXPECT_GT(dc->anim->normalized_time(), 0) << "from the crawl";
                EXPECT_GE(i, 16) << "not before 0.3 s of the crawl";
            }
            if (dropped && platform_detector().obsahuje(&platform())) {
                EXPECT_TRUE(dc->je_v_skoku) << "no landing on the platform being passed, frame " << i;
                EXPECT_TRUE(ignoring) << "frame " << i;
            }
            if (dropped && !ignoring) passed = true;
        }
        if (crouch_frames < 18) {
            EXPECT_FALSE(dropped);
            EXPECT_NEAR(pos().y, 3.4f, 0.05f);
        } else {
            EXPECT_TRUE(dropped);
            EXPECT_TRUE(passed) << "the body collides with the platform again once past it";
            EXPECT_NEAR(pos().y, 0, 0.05f) << "landed on the ground below";
            EXPECT_FALSE(dc->je_v_skoku);
            EXPECT_FALSE(dc->dino_cupi);
        }
    }
}

// Walking off the cliff at the end of the plateau: the ground detector loses
// the ground, the rex falls ("opustenie plosiny") and lands below.
TEST_F(RexTest, WalkingOffALedgeFallsAndLands) {
    load_sandbox();
    place(54);
    ASSERT_NEAR(pos().y, kTop, 0.05f);
    engine::log::capture(true);
    play(look(true) + "0-30 hold right\nend 200");
    bool fell = false, landed = false;
    for (int i = 0; i < 150; ++i) {
        step(1);
        if (dc->anim->current_state() == "dino_falling" && pos().y > 1) fell = true;
        if (fell && dc->anim->current_state() == "dino_landing") landed = true;
    }
    std::string logged = engine::log::captured();
    engine::log::capture(false);
    EXPECT_TRUE(fell);
    EXPECT_TRUE(landed);
    EXPECT_NE(logged.find("opustenie plosiny"), std::string::npos);
    EXPECT_NEAR(pos().y, 0, 0.05f);
    EXPECT_GT(pos().x, 58);
    EXPECT_FALSE(dc->je_v_skoku);
}

// The rex faces the aim marker with a dead zone of 1 around its turn point;
// turning mirrors it (rotation y 180) and flips smer.
TEST_F(RexTest, TurnsToFaceTheAimMarker) {
    load_sandbox();
    place(10);
    play("0 mouse 0.2 0.4\n30 mouse 0.9 0.4\nend 60");
    step(20);
    EXPECT_FALSE(dc->facing_right);
    EXPECT_EQ(dc->smer, -1);
    EXPECT_FLOAT_EQ(rex->local_euler().y, 180);
    step(20);
    EXPECT_TRUE(dc->facing_right);
    EXPECT_EQ(dc->smer, 1);
    EXPECT_FLOAT_EQ(rex->local_euler().y, 0);
    // Within the dead zone it keeps its facing.
    engine::Object* otoc = find("trex/bod_otoc");
    float ox = otoc->position().x;
    dc->kukatko->set_position({ox - 0.5f, 4, 0});
    play("end 10");
    dc->fixed_update();
    EXPECT_TRUE(dc->facing_right);
}

// Turning and tilting cancel only the tilt tween: other calls scheduled on the
// rex object keep running.
TEST_F(RexTest, TurningCancelsTheTiltButNotOtherCallsOnTheRex) {
    load_sandbox();
    place(8);
    play(look(true) + "40 mouse 0.1 0.4\nend 100");
    bool called = false;
    engine::tween::after(0.9, [&] { called = true; }, *rex);
    dc->uhol_walker_zaloha = 0;
    engine::Object* band = eng->create_object("walker_test");
    band->set_position({8, 0, 0});
    band->set_local_euler({0, 0, 30});
    auto* box = band->add_component<engine::BoxCollider2D>();
    box->is_trigger = true;
    box->size = {3, 3};
    step(35);  // tilted up to the right
    EXPECT_NEAR(engine::delta_angle(rex->local_euler().z, 30), 0, 0.5f);
    step(10);  // turned to the left mid-way: the tilt is set at once, mirrored
    EXPECT_FALSE(dc->facing_right);
    EXPECT_NEAR(engine::delta_angle(rex->local_euler().z, 330), 0, 0.5f);
    step(10);
    EXPECT_NEAR(engine::delta_angle(rex->local_euler().z, 330), 0, 0.5f) << "no old tween turns it back";
    step(10);
    EXPECT_TRUE(called) << "a call owned by the rex survived the turn and the tilt";
}

// The straps shown at set-up are hidden again 0.2 s later, even when the rex
// turns in between.
TEST_F(RexTest, StrapsFlashOnceAtSetUp) {
    load_sandbox();
    ASSERT_EQ(dc->opasky.size(), 4u);
    play("0 mouse 0.1 0.4\nend 30");
    step(1);
    for (auto& o : dc->opasky) EXPECT_TRUE(o->active_self()) << o->name();
    step(14);
    EXPECT_FALSE(dc->facing_right);
    for (auto& o : dc->opasky) EXPECT_FALSE(o->active_self()) << o->name();
}
