// The level controller on the shared level scene: goals by the day's row,
// score chains, prompts and lightning, pause, success and failure, the
// scene change at the end.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/ui/graphic.hpp"
#include "level/Awesome2DCamera.hpp"
#include "level/PlaySound.hpp"
#include "level/level_test_util.hpp"
#include "level/mouse_joint.hpp"
#include "menus/_menu.hpp"
#include "rex/dino_controller.hpp"

namespace {

struct GoalCase {
    const char* scene;
    int people, vehicles;  // placed in the level (the counted goals)
    int eaten, destroyed;  // raised between two checks
    bool prompt;           // "GO TO THE FINISH" given
    bool complete;         // the level ends at once
    const char* label;     // the counter's text after the check
};

class GoalCheck : public LevelTest, public ::testing::WithParamInterface<GoalCase> {};

}  // namespace

TEST_P(GoalCheck, FollowsTheDaysRow) {
    const GoalCase& c = GetParam();
    load_level(c.scene, leveltest::hooks(c.people, c.vehicles));
    seconds(0.5);
    EXPECT_FALSE(prompt_shown());
    EXPECT_FALSE(_game::well_done_vybehlo);
    _game::pocet_eaten = c.eaten;
    _game::pocet_destroyed = c.destroyed;
    to_next_check();
    EXPECT_EQ(game().go_to_the_finish_ukazane, c.prompt || c.complete);
    EXPECT_EQ(_game::well_done_vybehlo, c.complete);
    EXPECT_EQ(text("Canvas/scalovacka/eaten_txt"), c.label);
    if (c.complete) {
        // The complete screen takes over: no prompt, no counters.
        EXPECT_FALSE(active("Canvas/textboxy/textbox_right"));
        EXPECT_FALSE(active("Canvas/scalovacka/eaten_txt"));
    } else if (c.prompt) {
        EXPECT_TRUE(active("Canvas/textboxy/textbox_right"));
        EXPECT_EQ(text("Canvas/textboxy/textbox_right"), "GO TO THE \nFINISH");
        EXPECT_FALSE(active("Canvas/textboxy/textbox_left"));
    }
}

#define SEP "<size=50%> <size=100%>:<size=50%> <size=100%>"
INSTANTIATE_TEST_SUITE_P(
    Rows, GoalCheck,
    ::testing::Values(
        // Day 1 eats everyone, then walks to the finish.
        GoalCase{"level001", 3, 0, 2, 0, false, false, "eaten 2" SEP "3"},
        GoalCase{"level001", 3, 0, 3, 0, true, false, "eaten 3" SEP "3"},
        // A count past the goal between two checks (someone from above the top border) still prompts.
        GoalCase{"level001", 3, 0, 4, 0, true, false, "eaten 4" SEP "3"},
        // Day 7 destroys every counted vehicle.
        GoalCase{"level007", 0, 2, 0, 1, false, false, "destroyed 1" SEP "2"},
        GoalCase{"level007", 0, 2, 0, 2, true, false, "destroyed 2" SEP "2"},
        // Day 4: a boss of one fixed wreck, whatever the level counts.
        GoalCase{"level004", 0, 3, 0, 1, false, true, "destroyed 1" SEP "1"},
        // One blast, two wrecks, between two checks: still the end.
        GoalCase{"level004", 0, 3, 0, 2, false, true, "destroyed 2" SEP "1"},
        // Day 8 ends when one person is eaten; day 11 with two (jumping from 0 to 3).
        GoalCase{"level008", 5, 0, 0, 0, false, false, "eaten 0" SEP "1"},
        GoalCase{"level008", 5, 0, 1, 0, false, true, "eaten 1" SEP "1"},
        GoalCase{"level011", 6, 0, 3, 0, false, true, "eaten 3" SEP "2"},
        // Day 24 counts its people and ends with the last one.
        GoalCase{"level024", 4, 0, 3, 0, false, false, "eaten 3" SEP "4"},
        GoalCase{"level024", 4, 0, 4, 0, false, true, "eaten 4" SEP "4"},
        // Day 104 plays row 4.
        GoalCase{"level104", 0, 2, 0, 1, false, true, "destroyed 1" SEP "1"},
        // No row: a plain eating level with a counted goal.
        GoalCase{"level033", 2, 0, 2, 0, true, false, "eaten 2" SEP "2"},
        GoalCase{"sandbox", 3, 0, 3, 0, true, false, "eaten 3" SEP "3"}),
    [](const auto& info) {
        const GoalCase& c = info.param;
        return std::string(c.scene) + "_" + std::to_string(c.eaten) + "_" + std::to_string(c.destroyed);
    });

TEST_F(LevelTest, AFixedGoalReplacesTheCountedOneAtEveryCheck) {
    load_level("level004", leveltest::hooks(0, 3));
    seconds(0.5);
    EXPECT_EQ(_game::to_destroy, 1);
    _game::to_destroy += 1;  // a transporter that starts late counts itself
    to_next_check();
    EXPECT_EQ(_game::to_destroy, 1);
    EXPECT_FALSE(_game::well_done_vybehlo);
}

TEST_F(LevelTest, ALevelWithoutGoalObjectsMeetsItsGoalAtTheFirstCheck) {
    load_level("level001");
    step(17);
    EXPECT_FALSE(game().go_to_the_finish_ukazane);
    step(2);  // 0.3 s after the start
    EXPECT_TRUE(prompt_shown());
    EXPECT_EQ(text("Canvas/scalovacka/level_txt"), "day 1");
}

TEST_F(LevelTest, ThePromptComesWithLightningSoundAndAShake) {
    load_level("level001", leveltest::hooks(1));
    seconds(1);
    _game::pocet_eaten = 1;
    to_next_check();
    ASSERT_TRUE(prompt_shown());
    engine::Object* box = find("Canvas/textboxy/textbox_right");
    EXPECT_FLOAT_EQ(box->local_scale().x, 4);
    EXPECT_TRUE(active("Canvas/blesk"));
    auto* cam = find("Main Camera")->get_component<Awesome2DCamera>();
    EXPECT_FLOAT_EQ(cam->shakeDuration, 0.3f);  // the lightning's shake of strength 2 over the prompt's light one
    EXPECT_FLOAT_EQ(cam->shakeAmount, 0.2f);
    auto* ps = find("Canvas/gramec")->get_component<PlaySound>();
    EXPECT_TRUE(ps->is_playing("blesk"));
    EXPECT_TRUE(ps->is_playing("potlesk1"));
    // Three flickers of 0.08 s, 0.16 s apart.
    std::string seen;
    for (int i = 0; i < 27; ++i) {
        seen += active("Canvas/blesk") ? '#' : '.';
        step(1);
    }
    EXPECT_EQ(seen, "#####.....#####.....####...") << seen;
    EXPECT_FLOAT_EQ(box->local_scale().x, 1);
    // The words stay 3.5 s, then fade over a second; the box goes with them.
    auto* words = box->get_component<engine::Text>();
    seconds(3);
    EXPECT_FLOAT_EQ(words->color.a, 1);
    seconds(1.5);
    EXPECT_FLOAT_EQ(words->color.a, 0);
    EXPECT_FLOAT_EQ(box->get_component<engine::Image>()->color.a, 0);
    EXPECT_FLOAT_EQ(find("Canvas/textboxy/textbox_right/sipka")->get_component<engine::Image>()->color.a, 0);
}

TEST_F(LevelTest, APromptInTheOtherBoxHidesTheFirstAndStopsItsFade) {
    load_level("level001", leveltest::hooks(2));
    seconds(1);
    game().ukaz_textbox("go back and\neat them all!", false, true, "");
    seconds(3);
    game().ukaz_textbox("gone", true, false, "");
    EXPECT_FALSE(active("Canvas/textboxy/textbox_left"));
    seconds(3);
    auto* right = find("Canvas/textboxy/textbox_right");
    EXPECT_FLOAT_EQ(right->get_component<engine::Text>()->color.a, 1);
    // No arrow was asked for: it stays unseen.
    EXPECT_FLOAT_EQ(find("Canvas/textboxy/textbox_right/sipka")->get_component<engine::Image>()->color.a, 0);
    // Shown again, the left box starts afresh.
    game().ukaz_textbox("go back and\neat them all!", false, true, "");
    EXPECT_FALSE(active("Canvas/textboxy/textbox_right"));
    seconds(3);
    EXPECT_FLOAT_EQ(find("Canvas/textboxy/textbox_left")->get_component<engine::Text>()->color.a, 1);
}

TEST_F(LevelTest, ScoresWithinASecondChainAndAGapOfOneSecondRestartsTheChain) {
    load_level("level001", leveltest::hooks(5));
    seconds(1);
    EXPECT_FALSE(active("Canvas/score_txt"));
    game().pridaj_score(250, 1, 2, true);
    step(20);
    game().pridaj_score(250, 2, 2, true);
    step(20);
    game().pridaj_score(250, 3, 2, true);
    EXPECT_EQ(game().score_level, 1500);
    EXPECT_TRUE(active("Canvas/score_txt"));
    EXPECT_EQ(text("Canvas/score_txt"), "SCORE: 1500");
    // The pop-ups under "bordel": +250, +500, +750.
    std::vector<std::string> pops;
    engine::Object* bordel = find("bordel");
    for (size_t i = 0; i < bordel->child_count(); ++i)
        if (auto* t = bordel->child(i)->find("skore_anim")) pops.push_back(t->get_component<engine::WorldText>()->text);
    EXPECT_EQ(pops, (std::vector<std::string>{"+250", "+500", "+750"}));
    step(60);  // exactly one second
    game().pridaj_score(250, 0, 0, false);
    EXPECT_EQ(game().hodnota2, 250);
    EXPECT_EQ(game().score_level, 1750);
    step(30);
    game().pridaj_score(100, 0, 0, false);
    EXPECT_EQ(game().hodnota2, 350);
    // The pop-ups leave once they have faded.
    seconds(2.5);
    EXPECT_EQ(bordel->child_count(), 0u);
}

TEST_F(LevelTest, PauseIsRefusedInTheFirstTwoSecondsAndFreezesTimeAndSound) {
    load_level("level001", leveltest::hooks(2) + R"(, {"name": "ovladanie", "components": []})");
    seconds(1.5);
    press("p");
    EXPECT_FALSE(_game::options_menu_prislo);
    EXPECT_FLOAT_EQ(eng->time().time_scale(), 1);
    seconds(0.6);
    press("escape");
    EXPECT_TRUE(_game::options_menu_prislo);
    EXPECT_FLOAT_EQ(eng->time().time_scale(), 0);
    EXPECT_FLOAT_EQ(engine::listener_volume(), 0);
    EXPECT_TRUE(active("Canvas/options_menu"));
    EXPECT_FLOAT_EQ(anchored_x("Canvas/options_menu"), 0);
    EXPECT_FLOAT_EQ(find("Canvas/options_menu/options_pozadie")->get_component<engine::Image>()->color.a, 0.5f);
    EXPECT_FALSE(active("ovladanie"));
    const double t = eng->time().time_since_level_load();
    step(30);
    EXPECT_DOUBLE_EQ(eng->time().time_since_level_load(), t);
    press("p");
    EXPECT_FALSE(_game::options_menu_prislo);
    EXPECT_FLOAT_EQ(eng->time().time_scale(), 1);
    EXPECT_FLOAT_EQ(engine::listener_volume(), 1);
    EXPECT_FALSE(active("Canvas/options_menu"));
    EXPECT_FLOAT_EQ(anchored_x("Canvas/options_menu"), -1600);
    EXPECT_TRUE(active("ovladanie"));
    // After the end the touch controls stay away.
    game().failed_prid("food escaped");
    EXPECT_TRUE(active("ovladanie"));
    game().options_menu_prid();
    game().options_menu_odid();
    EXPECT_FALSE(active("ovladanie"));
}

TEST_F(LevelTest, TheDebuggingAidsAndQuit) {
    load_level("sandbox", R"({"name": "sud", "components": [{"type": "Rigidbody2D"}]})");
    step(1);
    game().aplikuj_mouse_jointy();
    EXPECT_NE(logged().find("mouse_joint pridany pre 1 rigidbodies"), std::string::npos);
    EXPECT_NE(find("sud")->get_component<mouse_joint>(), nullptr);
    game().aplikuj_mouse_jointy();
    EXPECT_NE(logged().find("mouse_joint pridany pre 0 rigidbodies"), std::string::npos) << "once a body";
    EXPECT_FALSE(eng->quit_requested());
    eng->call(game(), "exituj");
    EXPECT_TRUE(eng->quit_requested());
}

TEST_F(LevelTest, PausingOverTheFailurePanelHidesItsButtonsUntilResumed) {
    load_level("level001", leveltest::hooks(2));
    seconds(2.5);
    game().failed_prid("food escaped");
    seconds(2);
    game().options_menu_prid();
    EXPECT_FALSE(active("Canvas/failed/buttons"));
    game().options_menu_odid();
    EXPECT_TRUE(active("Canvas/failed/buttons"));
}

TEST_F(LevelTest, TheFailurePanelShowsItsReasonAndSlidesIn) {
    load_level("level001", leveltest::hooks(2));
    seconds(1);
    game().pridaj_score(250, 0, 0, false);
    game().failed_prid("food escaped");
    EXPECT_TRUE(_game::failed_vybehlo);
    EXPECT_EQ(text("Canvas/failed/dovod_failed_txt"), "food escaped");
    EXPECT_FALSE(active("Canvas/score_txt"));
    EXPECT_FALSE(active("Canvas/scalovacka/eaten_txt"));
    EXPECT_FALSE(active("Canvas/scalovacka/hviezdicky"));
    EXPECT_TRUE(active("Canvas/scalovacka/level_txt"));
    EXPECT_FLOAT_EQ(find("Canvas/failed/buttons")->local_scale().x, 0);
    seconds(0.8);
    EXPECT_FLOAT_EQ(anchored_x("Canvas/failed"), 0);
    EXPECT_FLOAT_EQ(find("Canvas/failed/buttons")->local_scale().x, 0);
    seconds(0.9);
    EXPECT_FLOAT_EQ(find("Canvas/failed/buttons")->local_scale().x, 1.6f);
    // The camera turns to the end of the level.
    auto* cam = find("Main Camera")->get_component<Awesome2DCamera>();
    EXPECT_FLOAT_EQ(cam->minZoom, 3);
    EXPECT_FLOAT_EQ(cam->extra_offset.x, 1.3f);
    EXPECT_NE(logged().find("vypni_ovladanie_dina()    dc.zivot=100"), std::string::npos);
    // Nothing prompts after the end.
    _game::pocet_eaten = 2;
    to_next_check();
    EXPECT_FALSE(game().go_to_the_finish_ukazane);
}

TEST_F(LevelTest, AnEarlyFailureKeepsItsPanel) {
    load_level("level001", leveltest::hooks(2));
    step(3);
    game().failed_prid("");
    seconds(1);  // past the set-up step at 0.3 s
    EXPECT_TRUE(active("Canvas/failed"));
    EXPECT_FALSE(active("Canvas/options_menu"));
}

namespace {
struct EndCase {
    const char* name;
    bool fail_first;
};
class LevelEnd : public LevelTest, public ::testing::WithParamInterface<EndCase> {};
}  // namespace

TEST_P(LevelEnd, TheFirstEndingStands) {
    load_level("level001", leveltest::hooks(2));
    seconds(1);
    if (GetParam().fail_first) {
        game().failed_prid("food escaped");
        game().zavolaj_well_done();
        EXPECT_TRUE(_game::failed_vybehlo);
        EXPECT_FALSE(_game::well_done_vybehlo);
        // A second failure only replaces the reason.
        game().failed_prid("truck escaped");
        EXPECT_EQ(text("Canvas/failed/dovod_failed_txt"), "truck escaped");
    } else {
        game().zavolaj_well_done();
        game().failed_prid("food escaped");
        EXPECT_TRUE(_game::well_done_vybehlo);
        EXPECT_FALSE(_game::failed_vybehlo);
        EXPECT_FALSE(active("Canvas/failed") && anchored_x("Canvas/failed") == 0);
        EXPECT_FALSE(active("Canvas/scalovacka/level_txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Order, LevelEnd,
                         ::testing::Values(EndCase{"FailureThenCompletion", true},
                                           EndCase{"CompletionThenFailure", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, TheMusicFollowsTheDayAndTheEnd) {
    load_level("level001");
    auto* ps = find("Canvas/gramec")->get_component<PlaySound>();
    step(1);
    EXPECT_TRUE(ps->is_playing("melodia2_1"));
    EXPECT_FALSE(ps->is_playing("melodia2_2"));
    _menu::hrana_levelka = 4;
    game().zavolaj_well_done();
    step(17);
    EXPECT_TRUE(ps->is_playing("melodia2_1"));
    step(2);
    EXPECT_FALSE(ps->is_playing("melodia2_1"));
    EXPECT_TRUE(ps->is_playing("melodia3_2"));
}

TEST_F(LevelTest, EvenDaysPlayTheOtherPiece) {
    load_level("level002");
    step(1);
    EXPECT_TRUE(find("Canvas/gramec")->get_component<PlaySound>()->is_playing("melodia2_2"));
    EXPECT_TRUE(_menu::ukaz_hned_levelky);
}

namespace {
struct RowCase {
    const char* scene;
    bool eaten, destroyed, boss;
    int fixed_eat, fixed_destroy, pozadie;
};
class RowHandOver : public LevelTest, public ::testing::WithParamInterface<RowCase> {};
}  // namespace

TEST_P(RowHandOver, CopiesTheRowOrKeepsTheDefaults) {
    const RowCase& c = GetParam();
    load_level(c.scene);
    step(1);
    _game& g = game();
    EXPECT_EQ(g.level_eaten, c.eaten);
    EXPECT_EQ(g.level_destroyed, c.destroyed);
    EXPECT_EQ(g.boss_level, c.boss);
    EXPECT_EQ(g.vlastne_to_eat, c.fixed_eat);
    EXPECT_EQ(g.vlastne_to_destroy, c.fixed_destroy);
    EXPECT_EQ(g.pozadie, c.pozadie);
    // Background 3 shows; a day without a row keeps the scene's choice (also 3).
    EXPECT_TRUE(active("Main Camera/pozadie_camera/pozadie03"));
    EXPECT_FALSE(active("Main Camera/pozadie_camera/pozadie01"));
    bool named = logged().find("nastavujem pozadie: 3") != std::string::npos;
    EXPECT_EQ(named, c.pozadie == 3);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RowHandOver,
    ::testing::Values(RowCase{"level004", false, true, true, 0, 1, 3}, RowCase{"level104", false, true, true, 0, 1, 3},
                      RowCase{"level022", true, false, true, 2, 0, 3}, RowCase{"level032", false, true, true, 0, 0, 3},
                      RowCase{"level132", false, true, true, 0, 0, 3},
                      // Without a row (empty slots, past the table, not a day): the defaults.
                      RowCase{"level000", true, false, false, 0, 0, 1}, RowCase{"level033", true, false, false, 0, 0, 1},
                      RowCase{"level049", true, false, false, 0, 0, 1}, RowCase{"level050", true, false, false, 0, 0, 1},
                      RowCase{"level099", true, false, false, 0, 0, 1}, RowCase{"level150", true, false, false, 0, 0, 1},
                      RowCase{"level999", true, false, false, 0, 0, 1}, RowCase{"level7", true, false, false, 0, 0, 1},
                      RowCase{"levelabc", true, false, false, 0, 0, 1}, RowCase{"sandbox", true, false, false, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(LevelTest, RestartCoversTheScreenAndReloadsTheLevelOnce) {
    load_level("level001", leveltest::hooks(2));
    seconds(1);
    _game::pocet_eaten = 1;
    game().pridaj_score(250, 0, 0, false);
    eng->create_object("left_behind");
    press("r");
    press("r");  // a second press starts nothing new
    // The test's level comes from its own file, not from the build's scenes.
    EXPECT_EQ(_menu::scena_po_medziscene, eng->scene().file());
    EXPECT_FLOAT_EQ(engine::listener_volume(), 0);
    // The cover comes in over half a second; the intro fade, ending meanwhile, leaves it on.
    seconds(0.45);
    EXPECT_TRUE(active("Canvas_zakrytie/zakrytie"));
    ASSERT_GE(step_until([&] { return find("left_behind") == nullptr; }), 0) << "the level was not left";
    EXPECT_EQ(eng->scene().name(), "_scene_medzi");
    ASSERT_GE(step_until([&] { return eng->scene().name() == "level001"; }), 0) << "the level was not loaded again";
    EXPECT_EQ(logged().find("discarded"), std::string::npos) << logged();
    EXPECT_EQ(_game::pocet_eaten, 0);
    EXPECT_EQ(game().score_level, 0);
    EXPECT_FLOAT_EQ(engine::listener_volume(), 1);
    EXPECT_TRUE(active("Canvas_zakrytie/zakrytie"));  // the new level fades in
}

TEST_F(LevelTest, TheWayOutWaitsForTheCover) {
    load_level("level001", leveltest::hooks(2));
    seconds(3);  // the intro is over and the cover gone
    EXPECT_FALSE(active("Canvas_zakrytie/zakrytie"));
    eng->create_object("left_behind");
    game().restart_btn_click();
    step(1);
    EXPECT_TRUE(active("Canvas_zakrytie/zakrytie"));
    seconds(0.4);
    EXPECT_NE(find("left_behind"), nullptr);
    auto* cover = find("Canvas_zakrytie/zakrytie")->get_component<engine::Image>();
    EXPECT_GT(cover->color.a, 0.7f);
    // The scene changes as soon as the cover is in and the load is ready.
    EXPECT_GE(step_until([&] { return find("left_behind") == nullptr; }), 3);
}

TEST_F(LevelTest, SpaceContinuesAfterSuccessAndRestartsAfterFailure) {
    load_level("level001", leveltest::hooks(2));
    seconds(2.5);
    press("space");
    EXPECT_EQ(_menu::scena_po_medziscene, "");  // nothing has ended yet
    game().failed_prid("food escaped");
    press("space");
    EXPECT_EQ(_menu::scena_po_medziscene, eng->scene().file());
}

TEST_F(LevelTest, TheRexIsHeldWhilePausedAndWatchedWhenItDies) {
    load_level("level001", R"({"prefab": "rex/kukatko", "position": [4, 2]}, {"prefab": "rex/trex", "position": [0, 0.02]},
                               {"name": "zem", "tag": "poda", "layer": "poda",
                                "components": [{"type": "EdgeCollider2D", "fields": {"points": [[-20, 0], [20, 0]]}}]})");
    seconds(2.5);
    dino_controller* rex = game().dc.get();
    ASSERT_NE(rex, nullptr);
    game().options_menu_prid();
    EXPECT_FALSE(rex->enabled());
    game().options_menu_odid();
    EXPECT_TRUE(rex->enabled());
    rex->zivot = 0;
    game().failed_prid("");
    auto* cam = find("Main Camera")->get_component<Awesome2DCamera>();
    EXPECT_EQ(cam->target.get(), find("trex/trex_coll/hips_kk"));
    // The rex dies of it in its next frame and reports the failure once more
    // 0.4 s later, which turns the camera to the body again.
    seconds(1.0);
    EXPECT_FLOAT_EQ(cam->extra_offset.y, -1.5f);
    EXPECT_NE(logged().find("dc.zivot=0"), std::string::npos);
    EXPECT_EQ(logged().find("nemrtvola"), std::string::npos);
    // A dead rex is left as it is by pause and resume.
    EXPECT_FALSE(rex->enabled());
    game().options_menu_prid();
    game().options_menu_odid();
    EXPECT_FALSE(rex->enabled());
    game().restart_btn_click();
    EXPECT_FALSE(rex->enabled());
}
