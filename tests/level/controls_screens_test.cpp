// The touch sticks drawn on the level HUD over the rex's course, held by two
// fingers, at 16:9 and at a tall phone's 19.5:9: goldens and pixel probes.
#include <gtest/gtest.h>

#include <sstream>

#include "common/golden.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level/_ovladanie.hpp"
#include "level/level_test_util.hpp"
#include "engine/render/render_fixture.hpp"

namespace {

struct Size {
    int w, h;
};

class SticksDrawn : public RenderTest, public ::testing::WithParamInterface<Size> {
public:
    SticksDrawn() : RenderTest(GetParam().w, GetParam().h) {}
    void configure(engine::EngineConfig& c) override {
        RenderTest::configure(c);
        c.touch = true;
    }
    void SetUp() override {
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
        RenderTest::SetUp();
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("controls_sandbox.json"), &err)) << err;
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::clear_sound_cache();
    }
    // Pixel of the picture (y down) where a UI object's centre is drawn.
    std::pair<int, int> pixel_of(engine::Object& o) {
        engine::Vec3 s = engine::Camera::main()->world_to_screen_point(o.position());
        return {int(s.x), height - 1 - int(s.y)};
    }
};

}  // namespace

TEST_P(SticksDrawn, TwoThumbsOnTheSticksWhileTheRexRuns) {
    // Stick 1 held right (the rex runs), stick 2 held up-right (it looks up).
    const float W = float(width), H = float(height);
    std::ostringstream s;
    s << "rexdays-input 1\nscreen " << width << " " << height << "\n";
    auto line = [&](int f, int id, const char* ph, float x, float y) {
        s << f << " touch " << id << " " << ph << " " << x / W << " " << 1 - y / H << "\n";
    };
    line(130, 1, "began", 230, 190);
    for (int f = 132; f < 200; f += 3) line(f, 1, "moved", 330 + float(f % 2), 205);
    line(170, 2, "began", W - 230, 190);
    line(172, 2, "moved", W - 180, 280);
    eng->system<engine::InputSystem>()->set_script(
        std::make_shared<engine::InputScript>(engine::InputScript::parse(s.str(), "test script")));
    step(200);
    auto* ovl = find("Canvas/ovladanie")->get_component<_ovladanie>();
    ASSERT_TRUE(ovl->btn01_down);
    ASSERT_TRUE(ovl->btn02_down);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, testutil::fixture("golden/controls_sticks_" + std::to_string(width) + "x" +
                                                         std::to_string(height) + ".png")),
              "");
    // Each knob is drawn in its colour where the stick code put it (the
    // biting knob a little below its teeth).
    struct Probe {
        engine::Object* knob;
        std::array<int, 3> colour;
        int below;
    };
    for (auto [knob, colour, below] : {Probe{&ovl->stred01->go(), rgb(0x338cc8), 0},
                                       Probe{&ovl->stred02->go(), rgb(0xcc4034), height / 36}}) {
        auto [x, y0] = pixel_of(*knob);
        int y = y0 + below;
        ASSERT_TRUE(x > 0 && x < width && y > 0 && y < height) << x << "," << y;
        const uint8_t* p = img.at(x, y);
        EXPECT_TRUE(near({p[0], p[1], p[2]}, colour, 40)) << knob->path() << " " << int(p[0]) << "," << int(p[1]) << ","
                                                          << int(p[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SticksDrawn, ::testing::Values(Size{1280, 720}, Size{1560, 720}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });
