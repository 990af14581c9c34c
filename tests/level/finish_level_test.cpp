// The finish level (tests/scenes/finish_level.json) played by an input
// script: stars popping out of their bins and flying to the HUD, the barrier
// giving way once the people are eaten, the rex walking past the hint to the
// finish, and the level-complete screen with its stars, count-up, buttons and
// the record on the disk. Golden pictures of a star popping, the hint with
// the HUD stars, and the panel with three stars and with none.
#include <gtest/gtest.h>

#include "common/golden.hpp"
#include "common/test_util.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/store/base64.hpp"
#include "engine/store/key_value_store.hpp"
#include "level/_game.hpp"
#include "level/hviezda_skript.hpp"
#include "level/level_test_util.hpp"
#include "level/well_done_skript.hpp"
#include "menus/_menu.hpp"

namespace {

class FinishLevel : public RenderTest {
public:
    FinishLevel() : RenderTest(1280, 720) {}
    void SetUp() override {
        for (const char* m : {"melodia2_1", "melodia2_2", "melodia3_1", "melodia3_2"})
            engine::add_sound(m, leveltest::tone(m, 0.5));
        RenderTest::SetUp();
        // Started from the menu as the newest level.
        _menu::hrana_levelka = _menu::levelka = 2;
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("finish_level.json"), &err)) << err;
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::clear_sound_cache();
    }
    void play(const std::string& lines) {
        eng->system<engine::InputSystem>()->set_script(std::make_shared<engine::InputScript>(
            engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines, "test script")));
    }
    bool active(const char* path) {
        auto* o = find(path);
        return o && o->active_in_hierarchy();
    }
    std::string text(const char* path) { return find(path)->get_component<engine::Text>()->text; }
    int frame() const { return int(eng->time().frame_count()); }
    template <class F> int step_until(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            step(1);
        }
        return done() ? frames : -1;
    }
    void to_frame(int f) { step(f - frame()); }
    std::string golden(const char* name) { return testutil::fixture(std::string("golden/") + name); }
};

// The three stars out, the two people eaten, then to the finish.
const char* kThreeStars = R"(170 press 1
200 press 2
230 press 3
260 press e
270 press e
480-760 hold right
)";

}  // namespace

TEST_F(FinishLevel, ThreeStarsTheBarrierAndTheFinish) {
    play(kThreeStars);
    to_frame(178);
    ASSERT_TRUE(find("skryta01")->get_component<hviezda_skript>()->hviezda_aktivovana);
    ASSERT_FALSE(active("Canvas_zakrytie/zakrytie"));
    auto pop = draw();
    ASSERT_FALSE(pop.empty());
    EXPECT_EQ(compare_with_golden(pop, golden("finish_star_pop_1280x720.png")), "");

    to_frame(460);
    EXPECT_EQ(well_done_skript::pocet_hviezd, 3);
    EXPECT_TRUE(active("Canvas/scalovacka/hviezdicky/hviezda03")) << "all three have arrived";
    EXPECT_EQ(find("zastavovacka"), nullptr) << "the barrier went once the people were eaten";
    EXPECT_TRUE(active("helper"));
    auto hint = draw();
    EXPECT_EQ(compare_with_golden(hint, golden("finish_hint_1280x720.png")), "");

    int opened = step_until([&] { return _game::well_done_vybehlo; }, 400);
    ASSERT_GE(opened, 0) << "the rex reached the finish";
    EXPECT_GT(find("trex")->position().x, 13);
    EXPECT_EQ(text("Canvas/well_done/napis_txt1"), "AWESOME!!!");
    // Recorded at once: day 2's score and stars, day 3 unlocked, on the disk too.
    const int R = _menu::pole_score[1];
    EXPECT_GT(R, 500 + 280 * 20);
    EXPECT_EQ(_menu::pole_hviezdy[1], 3);
    EXPECT_EQ(_menu::levelka, 3);
    engine::KeyValueStore disk(dir.file("data"));
    EXPECT_EQ(disk.get_int("zubrin_levelka"), 3);
    auto bytes = engine::base64_decode(disk.get_string("zubrin_pole_hviezdy"));
    ASSERT_TRUE(bytes && bytes->size() == 129u);
    EXPECT_EQ((*bytes)[1 + 4 * 1], 3);

    // Half way through the count-up: the stars in, the bonus going into the score.
    step(180);
    ASSERT_TRUE(find("Canvas/well_done")->get_component<well_done_skript>()->pocitanie_zapnute);
    auto panel = draw();
    EXPECT_EQ(compare_with_golden(panel, golden("finish_complete_3_1280x720.png")), "");
    step(150);
    EXPECT_FALSE(active("Canvas/well_done/time_txt")) << "the count-up has ended";
    EXPECT_FLOAT_EQ(find("Canvas/well_done/buttons")->local_scale().x, 1.6f);
    EXPECT_FALSE(active("helper")) << "the hint faded as the rex passed";
}

TEST_F(FinishLevel, NoStarsMissionCompleted) {
    play("170 press e\n180 press e\n200-500 hold right\n");
    int opened = step_until([&] { return _game::well_done_vybehlo; }, 600);
    ASSERT_GE(opened, 0);
    EXPECT_EQ(text("Canvas/well_done/napis_txt1"), "MISSION COMPLETED");
    EXPECT_EQ(_menu::pole_hviezdy[1], 0);
    step(320);  // a tick every second frame: one per 0.02 s
    EXPECT_FLOAT_EQ(find("Canvas/well_done/buttons")->local_scale().x, 1.6f);
    step(100);  // the coins have flown
    auto panel = draw();
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(compare_with_golden(panel, golden("finish_complete_0_1280x720.png")), "");
}
