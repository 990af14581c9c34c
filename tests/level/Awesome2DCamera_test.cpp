// The level camera on the rex's course: following with a lead, zooming with
// speed, the borders, the shake, and what frames with it (zones, the level's
// end, the background that fills the view, the HUD's scale).
#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "level/_moje.hpp"
#include "level/controls_fixture.hpp"
#include "level/menic_zoom.hpp"
#include "level/nastav_scale_recttransfomr.hpp"
#include "level/nastav_sprite_do_kamery.hpp"
#include "level/posuvanie_pozadia.hpp"
#include "level/zemetrasenie_skript.hpp"
#include "menus/_menu.hpp"

using engine::Vec2;
using engine::Vec3;

class CameraTest : public ControlsSceneTest {
public:
    // Where the camera stands with no shake: the target, the offsets, the lead
    // and the look offset, inside the borders.
    float expected_x() {
        float x = rex->position().x + cam->offset.x + cam->facing_offset2 + cam->extra_offset.x + cam->android_offset.x;
        return std::min(std::max(x, cam->minX), cam->maxX);
    }
    // A body moving at `speed` that the camera follows instead of the rex.
    engine::Object* runner(float speed) {
        engine::Object* o = eng->create_object("bezec");
        o->set_position({10, 1, 0});
        auto* rb = o->add_component<engine::Rigidbody2D>();
        rb->body_type = engine::BodyType::kinematic;
        step(1);
        rb->set_velocity({speed, 0});
        cam->target = o;
        return o;
    }
};

TEST_F(CameraTest, FollowsTheRexWithItsLeadAndOffsets) {
    load_sandbox();
    step(60);  // the lead has swung to the facing side
    EXPECT_NEAR(cam->android_offset.y, -0.5f, 1e-6f);
    EXPECT_NEAR(cam->facing_offset2, 2, 1e-4f);
    hold(1, left_area(), {1, 0});
    step(90);
    EXPECT_NEAR(camera->go().position().x, expected_x(), 1e-3f);
    EXPECT_GT(camera->go().position().x, rex->position().x + 1.5f);
    EXPECT_NEAR(camera->go().position().z, rex->position().z - 5, 1e-4f);
    // Height: the offsets plus a look towards the aim marker, never more than 1.3.
    float base = rex->position().y + cam->offset.y + cam->android_offset.y;
    EXPECT_LE(std::fabs(camera->go().position().y - base), 1.3f + 1e-4f);
}

TEST_F(CameraTest, TurningSwingsTheLeadAcrossInSixTenthsOfASecond) {
    load_sandbox();
    step(60);
    ASSERT_NEAR(cam->facing_offset2, 2, 1e-4f);
    hold(1, left_area(), {-1, 0});
    ASSERT_GE(step_until([&] { return !dc->facing_right; }, 5), 0);
    // The swing began in the camera's step of the frame the rex turned; it
    // ends 36 frames (0.6 s) later, easing out.
    step(18);
    float mid = cam->facing_offset2;
    EXPECT_LT(mid, -0.5f);  // past half way at half time: an ease-out
    EXPECT_GT(mid, -2);
    step(17);
    EXPECT_GT(cam->facing_offset2, -2 + 1e-4f);
    step(1);
    EXPECT_NEAR(cam->facing_offset2, -2, 1e-5f);
}

TEST_F(CameraTest, ANewTurnReplacesTheRunningSwing) {
    load_sandbox();
    step(60);
    hold(1, left_area(), {-1, 0});
    step(10);
    // Turned back within the 0.6 s: only the latest swing writes the lead.
    touch_at(1, "moved", left_area() + Vec2(radius_px(), 0), 50);
    ASSERT_TRUE(dc->facing_right);
    EXPECT_NEAR(cam->facing_offset2, 2, 1e-4f);
    step(20);
    EXPECT_NEAR(cam->facing_offset2, 2, 1e-4f);
}

TEST_F(CameraTest, ZoomsOutOnlyAfterHalfASecondFast) {
    load_sandbox();
    step(60);
    const float rest = camera->orthographic_size;
    EXPECT_NEAR(rest, 5.0f, 0.01f);
    EXPECT_NEAR(cam->chceny_zoom(7, 0.4f), 5.0f, 1e-5f);
    EXPECT_NEAR(cam->chceny_zoom(7, 0.6f), 6.05f, 1e-5f);
    EXPECT_NEAR(cam->chceny_zoom(5.9f, 3), 5.0f, 1e-5f);
    runner(7);
    step(24);  // 0.4 s at 7 units/s
    EXPECT_NEAR(camera->orthographic_size, rest, 0.01f);
    step(12);
    step(60);
    EXPECT_GT(camera->orthographic_size, rest + 0.2f);
    EXPECT_LT(camera->orthographic_size, 6.05f);
    step(600);
    EXPECT_NEAR(camera->orthographic_size, 6.05f, 0.01f);
}

TEST_F(CameraTest, ALevelNarrowerThanTheViewHoldsTheRightEdge) {
    load_sandbox();
    cam->border_left = 0;
    cam->border_right = 8;
    step(2);
    ASSERT_LT(cam->maxX, cam->minX);
    EXPECT_NEAR(camera->go().position().x, cam->maxX, 1e-4f);
    EXPECT_NEAR(cam->maxX, 8 - camera->orthographic_size * camera->aspect(), 1e-4f);
}

TEST_F(CameraTest, TheViewStaysInsideTheLeftBorder) {
    load_sandbox();
    hold(1, left_area(), {-1, 0});
    step(200);  // the rex walks to the left wall
    const float half = camera->orthographic_size * camera->aspect();
    EXPECT_NEAR(camera->go().position().x, cam->border_left + half, 1e-3f);
    EXPECT_NEAR(camera->view_rect().min.x, cam->border_left, 1e-3f);
}

TEST_F(CameraTest, AShakeMovesTheCameraAtMostItsAmountAndStopsByItself) {
    load_sandbox();
    step(60);
    _menu::zemetrasenie(0.4f, 0.1f);
    float most = 0;
    int shaken = 0;
    for (int i = 0; i < 30; ++i) {
        step(1);
        Vec3 p = camera->go().position();
        float d = glm::length(Vec2(p.x - cam->targetPos.x, p.y - cam->targetPos.y));
        most = std::max(most, d);
        if (d > 1e-5f) ++shaken;
    }
    EXPECT_LE(most, 0.1f + 1e-5f);
    EXPECT_GT(most, 0.02f);
    EXPECT_GE(shaken, 20);
    EXPECT_LE(cam->shakeDuration, 0);
    step(1);
    Vec3 p = camera->go().position();
    EXPECT_EQ(Vec2(p.x, p.y), Vec2(cam->targetPos.x, cam->targetPos.y));
}

TEST_F(CameraTest, TheRexsLandingShakesTheCameraLightly) {
    load_sandbox();
    step(60);
    hold(1, left_area(), {0, 1});  // a jump
    float most = 0;
    for (int i = 0; i < 90; ++i) {
        step(1);
        most = std::max(most, cam->shakeAmount * float(cam->shakeDuration > 0));
    }
    EXPECT_NEAR(most, 0.1f, 1e-5f);  // strength 1 from the landing dust
}

TEST_F(CameraTest, AfterTheRexDiesTheLeadReturnsOnceAndTheViewDropsToTheBody) {
    load_sandbox();
    step(60);
    dc->zivot = 0;
    step(40);
    EXPECT_TRUE(cam->facing_offset2_is_back);
    EXPECT_NEAR(cam->facing_offset2, 0, 1e-4f);
    // Turning the corpse does not swing it again.
    dc->smer = -1;
    step(40);
    EXPECT_NEAR(cam->facing_offset2, 0, 1e-4f);
}

TEST_F(CameraTest, TheLevelEndFramesTheRexAndBeatsAZoomZone) {
    load_sandbox();
    step(60);
    // A zone starts its 2.5 s glide, then the level ends half a second in.
    auto* zona = eng->create_object("zona_zoom");
    auto* mz = zona->add_component<menic_zoom>();
    mz->extra_offset = {0, 3};
    mz->extra_zoom = 1;
    auto* box = zona->add_component<engine::BoxCollider2D>();
    box->is_trigger = true;
    box->size = {4, 10};
    zona->set_position(rex->position());
    step(30);
    ASSERT_EQ(cam->extra_zoom, 1);
    ASSERT_GT(cam->extra_offset.y, 0.5f);
    game().zavolaj_well_done();
    EXPECT_EQ(cam->extra_zoom, 0);
    EXPECT_EQ(cam->minZoom, 3);
    EXPECT_EQ(cam->android_offset, Vec2(0, 0));
    step(40);
    EXPECT_NEAR(cam->extra_offset.x, 1.3f, 1e-5f);
    EXPECT_NEAR(cam->extra_offset.y, 0, 1e-5f);
    step(120);  // the zone's glide would have run on to (0, 3)
    EXPECT_NEAR(cam->extra_offset.x, 1.3f, 1e-5f);
    EXPECT_NEAR(cam->extra_offset.y, 0, 1e-5f);
    EXPECT_EQ(eng->find("zona_zoom"), nullptr);  // the zone removed itself
}

TEST_F(CameraTest, AZoomZoneFramesWhileTheRexIsInside) {
    load_sandbox();
    step(60);
    auto* zona = eng->create_object("zona_zoom");
    auto* mz = zona->add_component<menic_zoom>();
    mz->extra_offset = {2, 1};
    mz->extra_zoom = 1.5f;
    auto* box = zona->add_component<engine::BoxCollider2D>();
    box->is_trigger = true;
    box->size = {3, 10};
    zona->set_position(rex->position() + Vec3(4, 0, 0));
    hold(1, left_area(), {1, 0});
    ASSERT_GT(step_until([&] { return cam->extra_zoom > 0; }, 120), 0);
    EXPECT_EQ(cam->extra_zoom, 1.5f);
    step_until([&] { return cam->extra_zoom == 0; }, 120);
    EXPECT_EQ(cam->extra_zoom, 0);
    seconds(3);
    EXPECT_NEAR(glm::length(cam->extra_offset), 0, 1e-3f);
}

TEST_F(CameraTest, TheRexsDeathMakesTheCameraFollowItsBody) {
    load_sandbox();
    step(60);
    dc->zivot = 0;
    game().failed_prid("");
    // The rex dies of it in its next frame and reports the failure again 0.4 s
    // later, which tweens the offset afresh.
    step(60);
    EXPECT_EQ(cam->target.get(), rex->find("trex_coll/hips_kk"));
    EXPECT_NEAR(cam->extra_offset.y, -1.5f, 1e-5f);
}

// ---- the background ---------------------------------------------------------------

struct Aspect {
    int w, h;
};

class BackgroundFill : public CameraTest, public ::testing::WithParamInterface<Aspect> {
public:
    BackgroundFill() {
        w = GetParam().w;
        h = GetParam().h;
    }
};

TEST_P(BackgroundFill, TheSkyCoversTheViewInTheFrameTheCameraMoves) {
    load_sandbox();
    engine::Object* sky = find("Main Camera/pozadie_camera/pozadie03/obloha");
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->active_in_hierarchy());
    auto* sr = sky->get_component<engine::SpriteRenderer>();
    auto covers = [&] {
        engine::Rect b;
        if (!sr->world_bounds(b)) return false;
        engine::Rect v = camera->view_rect();
        return b.min.x <= v.min.x && b.min.y <= v.min.y && b.max.x >= v.max.x && b.max.y >= v.max.y;
    };
    hold(1, left_area(), {1, 0});
    cam->extra_zoom = 1.5f;  // and a zone's zoom on top of the run
    for (int i = 0; i < 200; ++i) {
        step(1);
        ASSERT_TRUE(covers()) << "frame " << i;
        // Not a frame behind the camera.
        EXPECT_NEAR(sky->position().x, camera->go().position().x, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, BackgroundFill, ::testing::Values(Aspect{1024, 768}, Aspect{1280, 720},
                                                                      Aspect{2520, 1080}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

TEST_F(CameraTest, TheBandsSlideAndTheSunTurnsWithTheRexsProgress) {
    load_sandbox();
    engine::Object* kopce = find("Main Camera/pozadie_camera/pozadie03/kopce");
    engine::Object* slnko = find("Main Camera/pozadie_camera/pozadie03/slnko");
    auto* p = kopce->get_component<posuvanie_pozadia>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->slnko.get(), slnko);
    hold(1, left_area(), {1, 0});
    step(90);
    float d = rex->position().x - p->original_rex_x;
    ASSERT_GT(d, 5);
    EXPECT_NEAR(kopce->local_position().x, p->original_pozadie_x - d * p->posuv, 1e-3f);
    EXPECT_NEAR(engine::wrap180(slnko->local_euler().z - (p->original_slnko_rotacia - d * 0.5f)), 0, 1e-2f);
    // Nearer bands slide further.
    auto* stromy = find("Main Camera/pozadie_camera/pozadie03/stromy")->get_component<posuvanie_pozadia>();
    EXPECT_GT(stromy->posuv, p->posuv);
}

class HudScale : public CameraTest, public ::testing::WithParamInterface<std::pair<Aspect, float>> {
public:
    HudScale() {
        w = GetParam().first.w;
        h = GetParam().first.h;
    }
};

TEST_P(HudScale, FollowsTheScreensShape) {
    load_sandbox();
    engine::Object* hud = find("Canvas/scalovacka");
    ASSERT_NE(hud->get_component<nastav_scale_recttransfomr>(), nullptr);
    EXPECT_NEAR(hud->local_scale().x, GetParam().second, 1e-4f);
    EXPECT_NEAR(find("Canvas/score_txt")->local_scale().x, GetParam().second, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, HudScale,
                         ::testing::Values(std::pair{Aspect{1280, 720}, 1.0f}, std::pair{Aspect{2520, 1080}, 1.3125f},
                                           std::pair{Aspect{1024, 768}, 0.75f}, std::pair{Aspect{900, 900}, 0.75f}),
                         [](const auto& i) {
                             return std::to_string(i.param.first.w) + "x" + std::to_string(i.param.first.h);
                         });

TEST_F(CameraTest, AThingAppearingOnScreenShakesTheCameraOneOffScreenDoesNot) {
    load_sandbox();
    step(60);
    for (auto [dx, shakes] : {std::pair{3.f, true}, std::pair{60.f, false}}) {
        cam->shakeDuration = 0;
        engine::Object* o = eng->create_object("bedna");
        o->set_position(camera->go().position() + Vec3(dx, 0, 5));
        o->add_component<zemetrasenie_skript>();
        step(1);
        EXPECT_EQ(cam->shakeDuration > 0, shakes) << dx;
        if (shakes) {
            EXPECT_NEAR(cam->shakeAmount, 0.2f, 1e-5f);
        }
    }
}

class NarrowScreen : public CameraTest, public ::testing::WithParamInterface<Aspect> {
public:
    NarrowScreen() {
        w = GetParam().w;
        h = GetParam().h;
    }
};

// A screen narrower than 16:9 sees the width a 16:9 one sees (and more above
// and below); a wider one sees more at the sides with the same height.
TEST_P(NarrowScreen, SeesAtLeastTheWidthOfA16by9View) {
    load_sandbox();
    const float aspect = float(w) / float(h);
    for (int frames : {1, 120}) {  // from the first frame on, no zoom-out at the start
        step(frames == 1 ? 1 : frames - 1);
        const float half_w = camera->orthographic_size * camera->aspect();
        if (aspect < 16.f / 9.f) {
            EXPECT_NEAR(half_w, 5.0f * 16 / 9, 0.02f) << frames;
        } else {
            EXPECT_NEAR(camera->orthographic_size, 5.0f, 0.01f) << frames;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, NarrowScreen, ::testing::Values(Aspect{1024, 768}, Aspect{1080, 720},
                                                                    Aspect{1280, 720}, Aspect{2340, 1080}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });
