// The touch sticks in the level scene: fingers played by input scripts move
// the rings and knobs, and the rex reads them.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/store/store_system.hpp"
#include "level/controls_fixture.hpp"

using engine::Vec2;

namespace {
Vec2 ring_anchored(_ovladanie& o, int n) { return (n == 1 ? o.kruh01 : o.kruh02)->anchored_position; }

// "x0_34_ym1_00" for a pull of (0.34, -1) radii.
std::string radii_name(Vec2 by) {
    char b[48];
    auto hundredths = [](float v) { return int(std::lround(std::fabs(v) * 100)); };
    std::snprintf(b, sizeof b, "x%s%d_%02d_y%s%d_%02d", by.x < 0 ? "m" : "", hundredths(by.x) / 100,
                  hundredths(by.x) % 100, by.y < 0 ? "m" : "", hundredths(by.y) / 100, hundredths(by.y) % 100);
    return b;
}
}  // namespace

class SticksTest : public ControlsSceneTest {};

TEST_F(SticksTest, AThumbFarFromTheRingBringsTheRingAndStartsAtZero) {
    load_sandbox();
    ASSERT_NE(ovl, nullptr);
    Vec2 rest = ring_px(*ovl->kruh01);
    Vec2 at = rest + Vec2(120, 90);
    touch_at(1, "began", at);
    EXPECT_TRUE(ovl->btn01_down);
    EXPECT_EQ(ovl->idcko01, 1);
    Vec2 now = ring_px(*ovl->kruh01);
    EXPECT_NEAR(now.x, at.x, 0.5f);
    EXPECT_NEAR(now.y, at.y, 0.5f);
    EXPECT_NEAR(glm::length(ovl->joystick01_vec()), 0, 1e-4f);
    // Lifting glides the ring home.
    touch_at(1, "ended", at, 40);
    EXPECT_FALSE(ovl->btn01_down);
    EXPECT_TRUE(ovl->btn01_released);
    EXPECT_NEAR(glm::length(ring_anchored(*ovl, 1) - ovl->kruh01_orig), 0, 1e-3f);
}

TEST_F(SticksTest, ATouchOutsideBothAreasIsIgnored) {
    load_sandbox();
    touch_at(1, "began", {640, 650});  // the top middle: no stick there
    EXPECT_FALSE(ovl->btn01_down);
    EXPECT_FALSE(ovl->btn02_down);
    EXPECT_EQ(ovl->idcko01, -999);
}

// A third of the radius is the threshold of full input, along either axis.
struct Deflection {
    Vec2 by;       // in radii
    float move_x;  // what the rex reads
    float move_y;
};

class StickDeflection : public SticksTest, public ::testing::WithParamInterface<Deflection> {};

TEST_P(StickDeflection, GivesTheRexNoneOrFullInput) {
    load_sandbox();
    const Deflection d = GetParam();
    hold(1, left_area(), d.by);
    Vec2 v = ovl->joystick01_vec();
    EXPECT_NEAR(v.x, d.by.x, 0.01f);
    EXPECT_NEAR(v.y, d.by.y, 0.01f);
    EXPECT_EQ(dc->move_x, d.move_x);
    EXPECT_EQ(dc->move_y, d.move_y);
}

INSTANTIATE_TEST_SUITE_P(Sticks, StickDeflection,
                         ::testing::Values(Deflection{{0.3f, 0}, 0, 0}, Deflection{{0.34f, 0}, 1, 0},
                                           Deflection{{-0.34f, 0}, -1, 0}, Deflection{{-0.3f, 0}, 0, 0},
                                           Deflection{{0, 0.34f}, 0, 1}, Deflection{{0, -0.34f}, 0, -1},
                                           Deflection{{0.25f, -0.25f}, 0, 0}),
                         [](const auto& i) { return radii_name(i.param.by); });

TEST_F(SticksTest, TheMoveStickStopsAtTheRing) {
    load_sandbox();
    hold(1, left_area(), {2.0f, 0});
    EXPECT_NEAR(ovl->joystick01_vec().x, 1, 1e-3f);
    EXPECT_NEAR(ovl->joystick01_vec().y, 0, 1e-3f);
}

struct Pull {
    Vec2 by;    // in radii
    Vec2 want;  // the stick vector
};

class SecondStickPull : public SticksTest, public ::testing::WithParamInterface<Pull> {};

// Down counts half again (the head dips further than it rises), and the
// vector follows the finger past the ring.
TEST_P(SecondStickPull, GivesTheAimVector) {
    load_sandbox();
    const Pull c = GetParam();
    hold(2, right_area(), c.by);
    EXPECT_TRUE(ovl->btn02_down);
    Vec2 v = ovl->joystick02_vec();
    EXPECT_NEAR(v.x, c.want.x, 0.01f);
    EXPECT_NEAR(v.y, c.want.y, 0.01f);
    // The visible knob stays on the ring.
    EXPECT_LE(glm::length(ovl->stred02->anchored_position), ovl->polomer * 90.f + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sticks, SecondStickPull,
                         ::testing::Values(Pull{{0, -1}, {0, -1.5f}}, Pull{{0, 1}, {0, 1}},
                                           Pull{{0, 1.6f}, {0, 1.6f}}, Pull{{-1.4f, 0}, {-1.4f, 0}},
                                           Pull{{0.5f, -0.4f}, {0.5f, -0.6f}}),
                         [](const auto& i) { return radii_name(i.param.by); });

TEST_F(SticksTest, ReleasingStickOneDropsItsVectorStickTwoGlidesHome) {
    load_sandbox();
    hold(1, left_area(), {1, 0});
    hold(2, right_area(), {0, 1});
    EXPECT_NEAR(ovl->joystick01_vec().x, 1, 0.01f);
    touch_at(1, "ended", left_area() + Vec2(1, 0) * radius_px());
    EXPECT_EQ(ovl->joystick01_vec(), Vec2(0, 0));
    touch_at(2, "ended", right_area() + Vec2(0, 1) * radius_px());
    EXPECT_FALSE(ovl->btn02_down);
    EXPECT_TRUE(ovl->btn02_released);
    // 0.3 x 1.3 = 0.39 s: still on its way at 0.2 s, home by 0.4 s.
    step(11);
    float mid = ovl->joystick02_vec().y;
    EXPECT_GT(mid, 0.05f);
    EXPECT_LT(mid, 0.95f);
    step(13);
    EXPECT_NEAR(glm::length(ovl->joystick02_vec()), 0, 1e-4f);
}

TEST_F(SticksTest, TwoFingersHoldBothSticksAndALaterFingerTakesAStickOver) {
    load_sandbox();
    hold(1, left_area(), {0.5f, 0});
    hold(2, right_area(), {0, 0.5f});
    EXPECT_TRUE(ovl->btn01_down);
    EXPECT_TRUE(ovl->btn02_down);
    EXPECT_NEAR(ovl->joystick01_vec().x, 0.5f, 0.01f);
    EXPECT_NEAR(ovl->joystick02_vec().y, 0.5f, 0.01f);
    // A third finger lands on stick 1: it is its stick now; the first finger's lift does nothing.
    hold(3, left_area() + Vec2(30, 0), {-0.5f, 0});
    EXPECT_EQ(ovl->idcko01, 3);
    touch_at(1, "ended", left_area());
    EXPECT_TRUE(ovl->btn01_down);
    EXPECT_NEAR(ovl->joystick01_vec().x, -0.5f, 0.01f);
}

// SDL never cancels a touch by itself; the app cancels the touches still down
// when the game loses focus. A cancelled finger must not leave its stick held.
TEST_F(SticksTest, ACancelledTouchReleasesItsStick) {
    load_sandbox();
    hold(1, left_area(), {1, 0});
    EXPECT_EQ(dc->move_x, 1);
    touch_at(1, "cancelled", left_area() + Vec2(radius_px(), 0));
    EXPECT_FALSE(ovl->btn01_down);
    EXPECT_EQ(ovl->idcko01, -999);
    step(1);
    EXPECT_EQ(dc->move_x, 0);
}

// The HUD canvas grows with the zoom; a thumb's travel for full input must not.
TEST_F(SticksTest, TheSameThumbTravelGivesTheSameInputAtAnyZoom) {
    load_sandbox();
    Vec2 at_rest, zoomed;
    hold(1, left_area(), {0.5f, 0});
    at_rest = ovl->joystick01_vec();
    Vec2 px = left_area() + Vec2(0.5f, 0) * radius_px();
    touch_at(1, "ended", px, 30);
    // The rex at full speed: the view widens to about 6 units.
    cam->minZoom = 5.5f;
    step(120);
    ASSERT_GT(camera->orthographic_size, 5.9f);
    touch_at(2, "began", left_area());
    touch_at(2, "moved", px);
    zoomed = ovl->joystick01_vec();
    EXPECT_NEAR(zoomed.x, at_rest.x, 0.01f);
    EXPECT_NEAR(zoomed.y, at_rest.y, 0.01f);
}

TEST_F(SticksTest, TheMoveStickWalksAndJumpsTheRex) {
    load_sandbox();
    float x0 = rex->position().x;
    hold(1, left_area(), {1, 0});
    step(60);
    EXPECT_GT(rex->position().x, x0 + 3);
    EXPECT_TRUE(dc->facing_right);
    // Pulled left the rex turns and walks back.
    touch_at(1, "moved", left_area() + Vec2(-1, 0) * radius_px(), 60);
    EXPECT_FALSE(dc->facing_right);
    EXPECT_LT(dc->rb->velocity().x, -1);
    touch_at(1, "ended", left_area(), 60);
    float y0 = rex->position().y;
    hold(1, left_area(), {0, 1});
    float top = y0;
    for (int i = 0; i < 40; ++i) {
        step(1);
        top = std::max(top, rex->position().y);
    }
    EXPECT_GT(top, y0 + 2);
}

TEST_F(SticksTest, HoldingTheSecondStickTheRexWalksBackwardsWithoutTurning) {
    load_sandbox();
    ASSERT_TRUE(dc->facing_right);
    hold(2, right_area(), {0.6f, 0});
    hold(1, left_area(), {-1, 0});
    step(45);
    EXPECT_TRUE(dc->facing_right);
    EXPECT_EQ(dc->smer, 1);
    EXPECT_EQ(dc->pohyb_dopredu, -1);
    EXPECT_LT(dc->rb->velocity().x, -0.5f);
    // Letting the second stick go, the rex turns to where it walks.
    touch_at(2, "ended", right_area(), 10);
    EXPECT_FALSE(dc->facing_right);
}

TEST_F(SticksTest, TheSecondStickAimsTheHead) {
    load_sandbox();
    engine::Object* marker = find("kukatko");
    hold(2, right_area(), {0, 1});
    engine::Vec3 r = rex->position();
    engine::Vec3 m = marker->position();
    EXPECT_NEAR(m.x, r.x + 5 - 1.5f, 0.05f);
    EXPECT_NEAR(m.y, r.y + 1.25f + 3 - 0.5f, 0.05f);
    // Pulled down, the head dips half again as far.
    touch_at(2, "moved", right_area() + Vec2(0, -1) * radius_px());
    r = rex->position();
    m = marker->position();
    EXPECT_NEAR(m.y, r.y + 1.25f - 4.5f - 0.5f, 0.05f);
    EXPECT_NEAR(m.x, r.x + 5 - 2.25f, 0.05f);
}

TEST_F(SticksTest, AfterAFailureTheSticksFadeOutButStillWork) {
    load_sandbox();
    game().failed_prid("food escaped");
    step(1);
    EXPECT_TRUE(ovl->fading_failed_zapnuty);
    seconds(1.6);
    EXPECT_NEAR(ovl->kruh01->go().get_component<engine::Graphic>()->color.a, 0, 1e-4f);
    EXPECT_NEAR(ovl->kruh02->go().get_component<engine::Graphic>()->color.a, 0, 1e-4f);
    // Still working, though the rex no longer listens; a press does not bring them back.
    hold(1, left_area(), {1, 0});
    EXPECT_TRUE(ovl->btn01_down);
    EXPECT_EQ(dc->move_x, 0);
    EXPECT_NEAR(ovl->kruh01->go().get_component<engine::Graphic>()->color.a, 0, 1e-4f);
}

TEST_F(SticksTest, AThumbLandingWhileTheRingGlidesHomeKeepsTheRing) {
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "fading after a failure" : "playing");
        if (failed) {
            TearDown();
            SetUp();
        }
        load_sandbox();
        if (failed) {
            game().failed_prid("food escaped");
            seconds(0.6);
        }
        hold(1, left_area(), {1, 0});
        touch_at(1, "ended", left_area() + Vec2(radius_px(), 0), 3);  // the ring is on its way home
        Vec2 at = left_area() + Vec2(60, 40);
        touch_at(2, "began", at, 30);
        Vec2 now = ring_px(*ovl->kruh01);
        EXPECT_NEAR(now.x, at.x, 0.5f);
        EXPECT_NEAR(now.y, at.y, 0.5f);
        EXPECT_EQ(ovl->joystick01_vec(), Vec2(0, 0));
    }
}

TEST_F(SticksTest, CompletingTheLevelRemovesTheSticks) {
    load_sandbox();
    game().zavolaj_well_done();
    step(2);
    EXPECT_FALSE(find("Canvas/ovladanie")->active_self());
}

TEST_F(SticksTest, PauseHidesTheSticksAndResumingRecentresThem) {
    load_sandbox();
    seconds(2.1);
    hold(1, left_area(), {1, 0});
    press("escape");
    EXPECT_TRUE(_game::options_menu_prislo);
    EXPECT_FALSE(find("Canvas/ovladanie")->active_self());
    game().options_menu_odid();
    EXPECT_TRUE(find("Canvas/ovladanie")->active_self());
    EXPECT_FALSE(ovl->btn01_down);
    EXPECT_EQ(ovl->idcko01, -999);
    seconds(0.5);
    EXPECT_NEAR(glm::length(ring_anchored(*ovl, 1) - ovl->kruh01_orig), 0, 1e-3f);
    EXPECT_EQ(ovl->joystick01_vec(), Vec2(0, 0));
}

// ---- keyboard and mouse -------------------------------------------------------------------

class KeyboardSceneTest : public ControlsSceneTest {
public:
    KeyboardSceneTest() { touch = false; }
};

TEST_F(KeyboardSceneTest, WithoutATouchScreenTheLevelPlaysWithKeysAndMouse) {
    load_sandbox();
    EXPECT_EQ(ovl, nullptr);
    EXPECT_EQ(eng->find("ovladanie"), nullptr);
    EXPECT_FALSE(dc->_ovladanie);
    EXPECT_FALSE(game().ovladanie);
    float x0 = rex->position().x;
    play("0 mouse 0.9 0.4\n0-60 hold right");
    step(60);
    EXPECT_GT(rex->position().x, x0 + 2);
}

TEST_F(KeyboardSceneTest, TheSettingSwitchesTheSticksOnAndOff) {
    EXPECT_FALSE(_ovladanie::dotykove_ovladanie_zapnute());  // no touch screen headless
    _ovladanie::nastav_dotykove_ovladanie(true);
    EXPECT_TRUE(engine::store().has_key("touch_controls"));
    load_sandbox();
    ASSERT_NE(ovl, nullptr);
    EXPECT_EQ(dc->_ovladanie.get(), ovl);
    hold(1, left_area(), {1, 0});
    EXPECT_EQ(dc->move_x, 1);

    _ovladanie::nastav_dotykove_ovladanie(false);
    ovl = nullptr;
    load_sandbox();
    EXPECT_EQ(ovl, nullptr);
    EXPECT_FALSE(dc->_ovladanie);
}

TEST_F(SticksTest, TheSettingOffOverridesATouchScreen) {
    _ovladanie::nastav_dotykove_ovladanie(false);
    load_sandbox();
    EXPECT_EQ(ovl, nullptr);
    EXPECT_FALSE(dc->_ovladanie);
}

TEST_F(KeyboardSceneTest, LevelKeysStillWork) {
    load_sandbox();
    seconds(2.1);
    press("p");
    EXPECT_TRUE(_game::options_menu_prislo);
    press("p");
    EXPECT_FALSE(_game::options_menu_prislo);
}

// The player's stick size and look from the controls panel: the rings and
// the knob's travel grow or shrink together (a full push still gives 1 and
// half a push a half), and the sticks are as see-through as chosen.
TEST_F(SticksTest, TheChosenSizeAndLookScaleTheRingsAndTheirTravel) {
    struct Case {
        int size, look;
        float scale, alpha;
    } cases[] = {{-1, -1, 1.0f, 1.0f}, {0, 1, 0.8f, 0.6f}, {2, 2, 1.25f, 0.35f}, {7, 9, 1.0f, 1.0f}};
    float base1 = 0, base2 = 0;  // the rings' scales with no choice (the first case)
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.look));
        engine::store().delete_key("touch_stick_size");
        engine::store().delete_key("touch_stick_look");
        if (c.size >= 0) engine::store().set_int("touch_stick_size", c.size);
        if (c.look >= 0) engine::store().set_int("touch_stick_look", c.look);
        load_sandbox();
        ASSERT_NE(ovl, nullptr);
        if (c.size < 0) {
            base1 = ovl->kruh01->go().local_scale().x;
            base2 = ovl->kruh02->go().local_scale().x;
        }
        EXPECT_NEAR(ovl->kruh01->go().local_scale().x, base1 * c.scale, 1e-4f);
        EXPECT_NEAR(ovl->kruh02->go().local_scale().x, base2 * c.scale, 1e-4f);
        auto* ring = ovl->kruh01->go().get_component<engine::Graphic>();
        auto* knob = ovl->stred01->go().get_component<engine::Graphic>();
        EXPECT_NEAR(ring->color.a, ovl->alpha_orig, 1e-5f);
        EXPECT_NEAR(knob->color.a, c.alpha, 1e-5f);
        // Half the chosen travel is half the input; twice the travel is still full.
        const float r = radius_px() * c.scale;
        touch_at(1, "began", left_area());
        touch_at(1, "moved", left_area() + Vec2(0.5f * r, 0));
        EXPECT_NEAR(ovl->joystick01_vec().x, 0.5f, 2e-3f);
        touch_at(1, "moved", left_area() + Vec2(2 * r, 0));
        EXPECT_NEAR(ovl->joystick01_vec().x, 1.0f, 1e-3f);
        touch_at(1, "ended", left_area() + Vec2(2 * r, 0), 40);
        EXPECT_NEAR(knob->color.a, c.alpha, 1e-5f) << "lifting keeps the look";
    }
}
