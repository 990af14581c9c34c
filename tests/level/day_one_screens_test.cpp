// Day 1 as a player on a 4:3 screen first sees it: the tube, the rope cutter
// in view with the BITE! hint standing on it, and a prompt clear of the HUD.
#include <string>

#include "common/golden.hpp"
#include "engine/core/project.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_fixture.hpp"
#include "level/_game.hpp"
#include "level/level_test_util.hpp"

namespace {

class DayOneDrawn : public RenderTest {
public:
    DayOneDrawn() : RenderTest(1024, 768) {}
    void SetUp() override {
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
        RenderTest::SetUp();
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(engine::assets_dir() + "/scenes/level001.json", &err)) << err;
        step(200);  // the cover has faded
        ASSERT_FALSE(find("Canvas_zakrytie/zakrytie")->active_in_hierarchy());
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::clear_sound_cache();
    }
    std::string golden(const char* name) { return testutil::fixture(std::string("golden/") + name); }
};

}  // namespace

TEST_F(DayOneDrawn, TheBiteHintStandsOnTheRopeCutterInView) {
    engine::Camera* cam = engine::Camera::main();
    engine::Object* kusavka = find("kusavka_lano");
    // The rex takes the hint off the tube when it starts.
    engine::Object* sipka = find("bite/sipka_lifebar");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(kusavka, nullptr);
    ASSERT_NE(sipka, nullptr);
    auto* sr = kusavka->get_component<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    engine::Rect cutter, view = cam->view_rect();
    ASSERT_TRUE(sr->world_bounds(cutter));
    // The whole cutter is on the screen.
    EXPECT_GE(cutter.min.x, view.min.x);
    EXPECT_LE(cutter.max.x, view.max.x);
    // The arrow's tip (its origin) is over the machine, just above it.
    const engine::Vec3 tip = sipka->position();
    EXPECT_GT(tip.x, cutter.min.x + 0.3f);
    EXPECT_LT(tip.x, cutter.max.x - 0.3f);
    EXPECT_GT(tip.y, cutter.max.y - 0.3f);
    EXPECT_LT(tip.y, cutter.max.y + 0.5f);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, golden("day1_start_1024x768.png")), "");
}

TEST_F(DayOneDrawn, APromptSitsClearOfTheHud) {
    find("Main Camera")->get_component<_game>()->ukaz_textbox("go back and\neat them all!", false, true, "");
    step(30);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, golden("day1_prompt_1024x768.png")), "");
}

// Whatever the rex draws over itself (its tail swinging up near the finish),
// the HUD is drawn over it: a slab in the rex's own sorting group, at the top
// of its order and as big as the view, leaves the pause button and the labels
// as they were.
TEST_F(DayOneDrawn, TheHudDrawsOverTheRexAtAllTimes) {
    auto before = draw();
    ASSERT_FALSE(before.empty());
    engine::Object* rex = find("trex");
    ASSERT_NE(rex, nullptr);
    engine::Object* slab = eng->create_object("doska", rex);
    auto* p = slab->add_component<engine::PolygonRenderer>();
    const engine::Vec3 c = engine::Camera::main()->go().position();
    const engine::Vec3 o = rex->position();
    p->points = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
    slab->set_position({c.x, c.y, o.z});
    p->sorting_layer = "rex";
    p->order = 32000;
    p->color = engine::Color(1, 0, 1, 1);
    step(1);
    auto after = draw();
    ASSERT_FALSE(after.empty());
    // The slab covers the world...
    const uint8_t* w = after.at(512, 700);
    EXPECT_TRUE(w[0] > 200 && w[1] < 60 && w[2] > 200) << int(w[0]) << " " << int(w[1]) << " " << int(w[2]);
    // ...but not the pause button (top right) nor the life bar's heart (top left).
    for (auto [x, y] : {std::pair{970, 47}, std::pair{45, 143}}) {
        const uint8_t* a = before.at(x, y);
        const uint8_t* b = after.at(x, y);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(int(a[k]), int(b[k]), 12) << x << "," << y;
    }
}
