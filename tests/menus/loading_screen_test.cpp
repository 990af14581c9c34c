// The loading scene as the player sees it, on a common and on a wide screen.
#include <gtest/gtest.h>

#include "common/golden.hpp"
#include "engine/core/log.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "menus/_menu.hpp"

namespace {

class LoadingScreen : public RenderTest, public ::testing::WithParamInterface<std::pair<int, int>> {
public:
    LoadingScreen() : RenderTest(GetParam().first, GetParam().second) {}
};

}  // namespace

TEST_P(LoadingScreen, OnTheWayToDayThreeTheBarHalfFullWithTheRexRunningOnIt) {
    engine::log::set_enabled(false);
    _menu::scena_po_medziscene = "level003";
    std::string err;
    ASSERT_TRUE(eng->load_scene_now("_scene_medzi", &err)) << err;
    step(61);  // a little over half way: 0.5 a second for just over a second
    auto* bar = find("Canvas/bar")->get_component<engine::Image>();
    EXPECT_NEAR(bar->fill_amount, 0.5f, 0.02f);
    EXPECT_EQ(find("Canvas/kam")->get_component<engine::Text>()->text, "DAY 3");
    auto img = draw();
    engine::log::set_enabled(true);
    ASSERT_FALSE(img.empty());
    const std::string name = "scene_medzi_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    EXPECT_EQ(testutil::compare_with_golden(img, testutil::fixture("golden/" + name)), "");
    // Left of the middle the bar is filled (orange), right of it still empty (dark).
    const uint8_t* filled = img.at(width / 2 - width / 8, height / 2 + height * 40 / 900);
    const uint8_t* empty = img.at(width / 2 + width / 8, height / 2 + height * 40 / 900);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(empty[0], 60);
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingScreen, ::testing::Values(std::pair{1280, 720}, std::pair{1560, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
