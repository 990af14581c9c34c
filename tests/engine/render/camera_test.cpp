// The orthographic camera: its view follows the game's screen, conversions
// round-trip, and the main camera is the tagged one.
#include "engine/render/camera.hpp"
#include "render_fixture.hpp"

using engine::Camera;
using engine::Vec3;

namespace {
class CameraWide : public RenderTest {
public:
    CameraWide() : RenderTest(1560, 720) {}
};
}  // namespace

TEST_F(CameraWide, ViewFollowsTheScreensAspectAndConversionsRoundTrip) {
    load(std::string("[") + camera(10, 2, 4.5f) + "]");
    step();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->aspect(), 1560.0f / 720.0f, 1e-5);
    engine::Rect r = cam->view_rect();
    EXPECT_NEAR(r.min.y, 2 - 4.5f, 1e-5);
    EXPECT_NEAR(r.max.x, 10 + 4.5f * 1560 / 720, 1e-4);
    // The view's bottom-left corner is viewport (0, 0) and screen pixel (0, 0).
    Vec3 v = cam->world_to_viewport_point({r.min.x, r.min.y, 0});
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 0, 1e-5);
    EXPECT_NEAR(v.z, 10, 1e-5);  // in front of the camera at z = -10
    Vec3 top_right = cam->viewport_to_world_point({1, 0, 0});
    EXPECT_NEAR(top_right.x, r.max.x, 1e-4);
    EXPECT_NEAR(top_right.y, r.min.y, 1e-4);
    for (Vec3 p : {Vec3(12.5f, 3.25f, 0), Vec3(-7, 40, 5)}) {
        Vec3 s = cam->world_to_screen_point(p);
        Vec3 back = cam->screen_to_world_point(s);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    Vec3 centre = cam->world_to_screen_point({10, 2, 0});
    EXPECT_NEAR(centre.x, 780, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
    // A larger orthographic size widens the view at the same aspect.
    cam->orthographic_size = 6;
    EXPECT_NEAR(cam->view_size().x, 12.0f * 1560 / 720, 1e-4);
}

TEST_F(CameraWide, TheMainCameraIsTheTaggedEnabledOne) {
    load(R"([{"name": "ina", "position": [5, 0, -10], "components": [{"type": "Camera"}]},
             {"name": "hlavna", "tag": "MainCamera", "position": [-5, 0, -10], "components": [{"type": "Camera"}]}])");
    step();
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->go().name(), "hlavna");
    find("hlavna")->get_component<Camera>()->set_enabled(false);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->go().name(), "ina");  // nothing tagged is usable: the first camera
    find("ina")->set_active(false);
    EXPECT_EQ(Camera::main(), nullptr);
    auto img = draw();  // no camera: a plain background, no crash
    EXPECT_FALSE(img.empty());
}
