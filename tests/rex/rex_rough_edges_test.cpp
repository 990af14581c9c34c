// The rex's rough edges found by playing: the head aims from standing height
// after every way out of a crouch, a landing that slips off a platform's open
// end falls again, a fallen person's body is ground to stand on, and a caught
// person shows in the jaws in the frame it leaves the world.
#include <algorithm>
#include <cmath>
#include <string>

#include "people/panko_controller.hpp"
#include "rex_fixture.hpp"

using engine::Object;
using engine::Vec3;

namespace {
constexpr float kStanding = 6.55f;
constexpr float kCrouched = 3.3f;
}  // namespace

// Crouching and letting go on the ground, dropping through the platform and
// letting go in the air, and dropping with the crouch held until after the
// landing: each ends with the look origin back at standing height.
TEST_F(RexTest, TheHeadAimsFromStandingHeightAfterEveryWayOutOfTheCrouch) {
    struct Case {
        const char* what;
        float x, y;
        int hold;  // frames of crouch input
    } cases[] = {{"crouch and stand on the ground", 8, NAN, 30},
                 {"drop through the platform, let go while falling", 18, 3.45f, 40},
                 {"drop through the platform, hold past the landing", 18, 3.45f, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_sandbox();
        place(c.x, c.y);
        play(look(true) + "0-" + std::to_string(c.hold) + " hold down\nend 200");
        bool crouched = false;
        for (int i = 0; i < 180; ++i) {
            step(1);
            if (dc->anim->current_state() == "dino_crawl" && dc->bod_o_origin.y == kCrouched) crouched = true;
            if (dc->je_v_skoku) {
                EXPECT_FLOAT_EQ(dc->bod_o_origin.y, kStanding) << "falling, frame " << i;
            }
        }
        EXPECT_TRUE(crouched) << "the crawl aims from crouched height";
        EXPECT_FALSE(dc->dino_cupi);
        EXPECT_NEAR(pos().y, 0, 0.05f) << "on the ground";
        EXPECT_FLOAT_EQ(dc->bod_o_origin.y, kStanding);
        EXPECT_NEAR(dc->bod_o->local_position().y, kStanding, 1e-4f) << "the look origin itself is back";
    }
}

// Falling onto either end of the one-way platform (x 14..22 at y 3.4) from a
// spread of places: where the body slips past the end after the landing has
// begun, the rex falls again in its fall animation and lands on the ground
// below; nowhere does the landing pose sink more than a little.
TEST_F(RexTest, ALandingThatSlipsOffAPlatformsEndFallsAgain) {
    int slipped = 0;
    for (float x0 : {21.25f, 21.5f, 21.75f, 22.0f, 22.25f, 22.5f, 14.75f, 14.5f, 14.25f, 14.0f, 13.75f, 13.5f}) {
        SCOPED_TRACE(x0);
        const bool right = x0 > 18;
        load_sandbox();
        play(look(right) + "end 200");
        dc->rb->set_position({x0, 7.5f});
        dc->rb->set_velocity({right ? 0.5f : -0.5f, 0});
        float pose_y = NAN, sank = 0;
        bool fell_again = false, was_landing = false;
        for (int i = 0; i < 150; ++i) {
            step(1);
            const bool landing_pose = (dc->anim->current_state() == "dino_landing" &&
                                       dc->anim->next_state() != "dino_falling") ||
                                      dc->anim->next_state() == "dino_landing";
            if (landing_pose) {
                if (std::isnan(pose_y)) pose_y = pos().y;
                sank = std::max(sank, pose_y - pos().y);
                was_landing = true;
            } else {
                pose_y = NAN;
                if (was_landing && dc->je_v_skoku) fell_again = true;
            }
        }
        EXPECT_LT(sank, 0.6f) << "the landing pose sank through the air";
        EXPECT_FALSE(dc->je_v_skoku);
        EXPECT_NE(dc->anim->current_state(), "dino_falling");
        const bool on_platform = std::fabs(pos().y - 3.4f) < 0.1f;
        EXPECT_TRUE(on_platform || std::fabs(pos().y) < 0.05f) << "at rest at " << pos().y;
        if (fell_again) {
            ++slipped;
            EXPECT_NEAR(pos().y, 0, 0.05f) << "a slipped landing ends on the ground below";
        }
    }
    EXPECT_GE(slipped, 2) << "some of the spread must reach the slipping case";
}

// A person knocked down lies as a ragdoll; the rex dropped onto the body
// stands on it: on the ground for its controls and for the unstick rule, not
// stuck airborne in the fall pose, and it walks off it when told.
TEST_F(RexTest, TheRexStandsOnAFallenPersonsBody) {
    load_sandbox("rex_eating.json");
    Object* p = find("objekty/pankovia/panko02");
    auto* pc = p->get_component<panko_controller>();
    ASSERT_NE(pc, nullptr);
    pc->zivot = 0.01f;  // stays down
    pc->odpadni("");
    step(120);
    ASSERT_TRUE(pc->hip_ragdoll2);
    Vec3 hip = pc->hip_ragdoll2->position();
    play(look(true) + "end 300");
    dc->rb->set_position({hip.x - 0.3f, hip.y + 3});
    dc->rb->set_velocity({0, 0});
    int airborne_on_body = 0;
    for (int i = 0; i < 90; ++i) {
        step(1);
        if (i > 40 && dc->je_v_skoku) ++airborne_on_body;
    }
    EXPECT_GT(pos().y, 0.2f) << "the rex rests on the body, not on the ground";
    EXPECT_TRUE(dc->dotyk_poda);
    EXPECT_FALSE(dc->je_v_skoku);
    EXPECT_EQ(airborne_on_body, 0);
    EXPECT_NE(dc->anim->current_state(), "dino_falling");
    float x = pos().x;
    play(look(true) + "0-60 hold right\nend 100");
    step(60);
    EXPECT_GT(pos().x, x + 2) << "it walks off the body";
}

// However long the jaws were open, the held person appears in them in the
// very frame the caught person leaves the world.
TEST_F(RexTest, ACaughtPersonShowsInTheJawsTheFrameItLeavesTheWorld) {
    for (int hold : {8, 15, 40}) {
        SCOPED_TRACE(hold);
        load_sandbox("rex_eating.json");
        step(70);
        Object* huba = find("trex/trex_anim/hips/spine/neck/head/huba");
        Object* shown = find("trex/trex_anim/hips/spine/neck/head/panko_zradlo");
        Object* p = find("objekty/pankovia/panko02");
        ASSERT_TRUE(huba && shown && p);
        auto* b = p->get_component<engine::Rigidbody2D>();
        b->set_body_type(engine::BodyType::kinematic);
        Vec3 hp = huba->position();
        b->set_position({hp.x, hp.y});
        step(2);
        play("0 mouse 0.85 0.7\n0 button left down 0.85 0.7\n" + std::to_string(hold) +
             " button left up 0.85 0.7\nend " + std::to_string(hold + 40));
        int left = -1;
        for (int i = 0; i < hold + 30 && left < 0; ++i) {
            step(1);
            EXPECT_FALSE(shown->active_in_hierarchy() && p->active_self()) << "both at once, frame " << i;
            if (!p->active_self()) {
                left = i;
                EXPECT_TRUE(shown->active_in_hierarchy()) << "the jaws are empty in the frame the person went";
            }
        }
        EXPECT_GE(left, hold) << "caught on the closing jaw";
        step(10);
        EXPECT_TRUE(shown->active_in_hierarchy());
        EXPECT_EQ(dc->anim_huba->current_state(), "huba_panko");
    }
}
