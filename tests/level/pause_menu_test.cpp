// The pause menu of a real day, clicked with the mouse on every shape of
// screen: resume, restart, back to the menu, and quit, which asks once
// ("QUIT THE GAME?") before it closes the game; escape answers no. Also the
// level-complete panel of the same day, whose count ends on the score that
// is recorded. $REXDAYS_SHOTS, when set, gets a picture of each.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/golden.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "level/_game.hpp"
#include "level/level_test_util.hpp"
#include "level/well_done_skript.hpp"
#include "menus/_menu.hpp"

namespace {

class DayOnScreen : public RenderTest, public ::testing::WithParamInterface<std::pair<int, int>> {
public:
    DayOnScreen() : RenderTest(GetParam().first, GetParam().second) {}
    void SetUp() override {
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2", "xmelodia1"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
        RenderTest::SetUp();
        engine::log::capture(true);
        _menu::hrana_levelka = _menu::levelka = 1;  // day 1 chosen in the menu
        std::string err;
        ASSERT_TRUE(eng->load_scene_now("level001", &err)) << err;
        step(200);  // the cover has faded (it takes the pointer until 2.6 s)
    }
    void TearDown() override {
        engine::log::capture(false);
        RenderTest::TearDown();
        engine::clear_sound_cache();
    }
    void play(const std::string& lines, int frames) {
        leveltest::play_script(*eng, lines, width, height);
        step(frames);
    }
    void press(const std::string& key) { play(std::to_string(eng->time().frame_count()) + " press " + key + "\n", 3); }
    // A click on the middle of a HUD object, as the player sees it through the camera.
    void click(const std::string& path) {
        engine::Object* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vec3 c[4];
        o->get_component<engine::RectTransform>()->world_corners(c);
        engine::Vec3 v = engine::Camera::main()->world_to_viewport_point((c[0] + c[2]) * 0.5f);
        const std::string xy = std::to_string(v.x) + " " + std::to_string(1 - v.y);
        const long f = long(eng->time().frame_count());
        play(std::to_string(f) + " mouse " + xy + "\n" + std::to_string(f + 2) + " button left down " + xy + "\n" +
                 std::to_string(f + 4) + " button left up " + xy + "\n",
             8);
    }
    bool active(const std::string& path) {
        auto* o = find(path);
        return o && o->active_in_hierarchy();
    }
    std::string text(const std::string& path) { return find(path)->get_component<engine::Text>()->text; }
    // The left and right ends of a label's words, in world units.
    std::pair<float, float> words_x(const std::string& path) {
        auto* t = find(path)->get_component<engine::Text>();
        engine::Vec3 c[4];
        t->go().get_component<engine::RectTransform>()->world_corners(c);
        const float mid = (c[0].x + c[2].x) / 2, w = t->preferred_size().x * t->go().lossy_scale().x;
        return {mid - w / 2, mid + w / 2};
    }
    std::string size() const { return std::to_string(width) + "x" + std::to_string(height); }
    testutil::Image shot(const std::string& what) {
        testutil::Image img = draw();
        if (const char* kam = std::getenv("REXDAYS_SHOTS"); kam && !img.empty())
            testutil::save_png(img, std::string(kam) + "/" + what + "_" + size() + ".png");
        return img;
    }
    // At 1280 x 720 the picture is held against its golden.
    void golden(const testutil::Image& img, const std::string& what) {
        if (img.empty() || width != 1280 || height != 720) return;
        EXPECT_EQ(testutil::compare_with_golden(img, testutil::fixture("golden/" + what + "_1280x720.png")), "");
    }
};

const char* kPanel = "Canvas/options_menu/panel/";
const char* kOtazka = "Canvas/options_menu/koniec_otazka";

}  // namespace

TEST_P(DayOnScreen, QuitAsksOnceAndEscapeOrNoGoesBackToThePause) {
    press("escape");
    ASSERT_TRUE(_game::options_menu_prislo);
    golden(shot("pause"), "pause");
    // Four buttons, their labels clear of each other.
    float koniec = -1e9f;
    for (const char* b : {"resume_btn", "restart_btn", "menu_btn", "quit_btn"}) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(active(std::string(kPanel) + b));
        auto [l, r] = words_x(std::string(kPanel) + b + "/label");
        EXPECT_GT(l, koniec) << "the label runs into the one before";
        koniec = r;
    }
    EXPECT_EQ(text(std::string(kPanel) + "menu_btn/label"), "MENU");

    click(std::string(kPanel) + "quit_btn");
    EXPECT_FALSE(eng->quit_requested()) << "quit asks first";
    ASSERT_TRUE(active(kOtazka));
    EXPECT_EQ(text(std::string(kOtazka) + "/panel/nadpis"), "QUIT THE GAME?");
    golden(shot("pause_quit"), "pause_quit");
    // The question covers the pause menu: its buttons are out of reach.
    click(std::string(kPanel) + "resume_btn");
    EXPECT_TRUE(_game::options_menu_prislo) << "resume was pressed through the question";
    EXPECT_TRUE(active(kOtazka));
    EXPECT_FALSE(eng->quit_requested());

    press("escape");
    EXPECT_FALSE(active(kOtazka)) << "escape answers no";
    EXPECT_TRUE(_game::options_menu_prislo) << "and the pause menu stays";
    EXPECT_FLOAT_EQ(eng->time().time_scale(), 0);

    click(std::string(kPanel) + "quit_btn");
    click(std::string(kOtazka) + "/panel/nie_btn");
    EXPECT_FALSE(active(kOtazka));
    EXPECT_TRUE(_game::options_menu_prislo);
    EXPECT_FALSE(eng->quit_requested());

    // Resumed and paused again, the question is not left waiting.
    click(std::string(kPanel) + "quit_btn");
    press("p");
    EXPECT_TRUE(_game::options_menu_prislo) << "P answers no as well";
    press("p");
    EXPECT_FALSE(_game::options_menu_prislo);
    press("escape");
    EXPECT_FALSE(active(kOtazka));

    click(std::string(kPanel) + "quit_btn");
    click(std::string(kOtazka) + "/panel/ano_btn");
    EXPECT_TRUE(eng->quit_requested());
}

TEST_P(DayOnScreen, MenuLeavesTheDayThroughTheLoadingScene) {
    press("escape");
    click(std::string(kPanel) + "menu_btn");
    EXPECT_EQ(_menu::scena_po_medziscene, "_menu");
    EXPECT_FALSE(_game::options_menu_prislo);
    EXPECT_TRUE(active("Canvas_zakrytie/zakrytie")) << "the cover comes in";
    EXPECT_FALSE(find("trex")->get_component("dino_controller")->enabled()) << "the rex waits under it";
    int krokov = 0;
    while (eng->scene().name() == "level001" && krokov++ < 120) step(1);
    EXPECT_EQ(eng->scene().name(), "_scene_medzi");
    while (eng->scene().name() == "_scene_medzi" && krokov++ < 600) step(1);
    EXPECT_EQ(eng->scene().name(), "_menu");
    EXPECT_TRUE(_menu::ukaz_hned_levelky) << "the menu opens on the calendar";
    EXPECT_EQ(_menu::pole_score[0], 0) << "a day left unfinished records nothing";
    EXPECT_EQ(_menu::levelka, 1);
}

// The score the panel counts up to is the one recorded, and the one the
// menu adds into its total.
TEST_P(DayOnScreen, TheCompletePanelEndsOnTheRecordedScoreAndTheMenuTotalAgrees) {
    _menu::pole_score = std::vector<int>(32, 0);
    auto* g = find("Main Camera")->get_component<_game>();
    g->score_level = 1790;
    well_done_skript::pocet_hviezd = 2;
    g->zavolaj_well_done();
    const int bonus = 300 - 3;  // won 3.3 s after the day began
    EXPECT_EQ(_menu::pole_score[0], 1790 + bonus * 20);
    int krokov = 0;
    while (active("Canvas/well_done/time_txt") && krokov++ < 1200) step(1);
    step(120);  // the buttons come up
    shot("complete");
    EXPECT_EQ(text("Canvas/well_done/score_txt"), "score: " + std::to_string(_menu::pole_score[0]));

    find("Main Camera")->get_component<_game>()->continue_btn_click();
    krokov = 0;
    while (eng->scene().name() != "_menu" && krokov++ < 900) step(1);
    ASSERT_EQ(eng->scene().name(), "_menu");
    step(30);
    EXPECT_EQ(eng->find_path_suffix("levelky/total_score")->get_component<engine::Text>()->text,
              "TOTAL SCORE\n" + std::to_string(1790 + bonus * 20));
}

INSTANTIATE_TEST_SUITE_P(Screens, DayOnScreen,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
