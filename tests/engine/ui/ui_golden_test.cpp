// The UI showcase drawn: golden pictures at 16:9 and at a 19.5:9 phone size
// (there with the play button hovered and the level select on its second
// page), and pixel probes that hold whatever the goldens say.
#include <gtest/gtest.h>

#include "common/golden.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_system.hpp"

using namespace engine;

namespace {

class UiShowcaseDrawn : public RenderTest {
public:
    UiShowcaseDrawn(int w, int h) : RenderTest(w, h) {}
    void load_showcase() {
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("ui_showcase.json"), &err)) << err;
    }
    void play(const std::string& lines) {
        eng->system<InputSystem>()->set_script(
            std::make_shared<InputScript>(InputScript::parse("rexdays-input 1\n" + lines, "test script")));
    }
    // RGB at a screen pixel (x right, y down).
    static std::array<int, 3> px(const testutil::Image& img, int x, int y) {
        const uint8_t* p = img.at(x, y);
        return {p[0], p[1], p[2]};
    }
};

class UiShowcase16x9 : public UiShowcaseDrawn {
public:
    UiShowcase16x9() : UiShowcaseDrawn(1280, 720) {}
};
class UiShowcasePhone : public UiShowcaseDrawn {
public:
    UiShowcasePhone() : UiShowcaseDrawn(1560, 720) {}
};

}  // namespace

TEST_F(UiShowcase16x9, MatchesItsGolden) {
    load_showcase();
    step(5);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(compare_with_golden(img, testutil::fixture("golden/ui_showcase_1280x720.png")), "");
}

TEST_F(UiShowcasePhone, MatchesItsGoldenHoveredAndOnPageTwo) {
    load_showcase();
    // The play button's centre: 125 canvas units below the top of a canvas
    // 720 / 0.7359 units high.
    play("2 mouse 0.5 0.1278\n");
    step(1);
    auto before = draw();
    ASSERT_FALSE(before.empty());
    step(3);
    find_any("Canvas_menu/levelky/levs")->get_component<ScrollView>()->set_page(1);
    step(1);
    auto img = draw();
    EXPECT_EQ(compare_with_golden(img, testutil::fixture("golden/ui_showcase_1560x720.png")), "");
    // A point of the button's face away from its label: hover tints it.
    auto plain = px(before, 780 - 120, 60 + 30), hovered = px(img, 780 - 120, 60 + 30);
    EXPECT_GT(plain[2] - hovered[2], 10) << str(plain) << " / " << str(hovered);
    EXPECT_EQ(plain[0], hovered[0]) << str(plain) << " / " << str(hovered);
}

TEST_F(UiShowcase16x9, PixelProbes) {
    load_showcase();
    step(5);
    auto img = draw();
    ASSERT_FALSE(img.empty());
    // The background where no UI is.
    EXPECT_TRUE(near(px(img, 640, 690), rgb(0x3a6ea5))) << str(px(img, 640, 690));
    // The orange word of the prompt (its second line), the dark navy first line.
    bool orange = false, navy = false;
    for (int x = 960; x < 1160; ++x) {
        orange = orange || near(px(img, x, 218), rgb(0xffa62b), 30);
        navy = navy || near(px(img, x, 165), {45, 58, 92}, 30);
    }
    EXPECT_TRUE(orange);
    EXPECT_TRUE(navy);
    // The world-space hint: its red word, among the world's renderers.
    bool red = false;
    for (int x = 630; x < 740; ++x) red = red || near(px(img, x, 182), rgb(0xe8493b), 30);
    EXPECT_TRUE(red);
    // Level 5 sits on the second page, cut off by the view's mask: the panel shows past level 4.
    EXPECT_FALSE(near(px(img, 1050, 430), rgb(0xffa62b), 40)) << str(px(img, 1050, 430));
}

TEST_F(UiShowcase16x9, ADestroyedControlIsNeitherDrawnNorHit) {
    load_showcase();
    step(2);
    auto before = draw();
    // A delayed destroy falls due at the end of a frame, after the UI's last
    // layout of it and before that frame is drawn.
    eng->destroy(find_any("Canvas_menu/play_btn"), 1.0 / 60);
    step(1);
    ASSERT_EQ(find_any("Canvas_menu/play_btn"), nullptr);
    auto after = draw();
    ASSERT_FALSE(after.empty());
    EXPECT_FALSE(near(px(before, 560, 80), px(after, 560, 80))) << str(px(after, 560, 80));
    EXPECT_TRUE(near(px(after, 560, 80), rgb(0x3a6ea5))) << str(px(after, 560, 80));
    EXPECT_TRUE(ui_system()->raycast({560, 720 - 80}).empty());
}
