// The finish: judged with the person in the mouth swallowed first; the prompt
// to go back again only after the rex has been 15 units away; destruction days.
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "level/ciel_skript.hpp"
#include "level/particles_ciel_skript.hpp"
#include "level/finish_test_util.hpp"
#include "level/well_done_skript.hpp"
#include "menus/_menu.hpp"

namespace {
// The arch stands at x = 16, so put_rex(16) drops the rex into it, and the distances below are
// measured from there.
const char* kCiel = R"({"prefab": "level/ciel", "position": [16, 0, 0]})";
}

TEST_F(FinishTest, OnePersonInTheMouthAndTheCountOneShortCompletesTheLevelWithItsPoints) {
    // Day 2 is played as the newest day, so completing it must move levelka on to 3.
    _menu::hrana_levelka = _menu::levelka = 2;
    load_with_rex("level002", leveltest::hooks(2) + ", " + kCiel);
    seconds(1);
    // One of the two people is already counted; the one in the mouth has to supply the second.
    _game::pocet_eaten = 1;
    hold_mouth_full();
    // hold_mouth_full only switches the mouth's animator state, so frames must pass for the finish
    // to notice it before the rex arrives.
    step(2);
    EXPECT_EQ(find("ciel")->get_component<ciel_skript>()->pocet_pankov_v_hube, 1);
    put_rex(16);
    step(3);
    ASSERT_TRUE(_game::well_done_vybehlo);
    EXPECT_EQ(_game::pocet_eaten, 2) << "swallowed once";
    // The swallowed person's 250 are in the score the panel recorded.
    EXPECT_EQ(game().score_level, 250);
    auto* wd = find("Canvas/well_done")->get_component<well_done_skript>();
    EXPECT_EQ(wd->score_anim, 250);
    // Index 1 is day 2. The record already holds the full sum, 250 + 5980 = 6230, while score_anim
    // still stands at the bare 250.
    EXPECT_EQ(_menu::pole_score[1], 250 + 299 * 20);
    EXPECT_EQ(_menu::levelka, 3);
}

TEST_F(FinishTest, WithTheCountShortItSendsTheRexBackAgainOnlyAfter15UnitsAway) {
    load_with_rex("level002", leveltest::hooks(2) + ", " + kCiel);
    seconds(1);
    auto box = [&] { return text("Canvas/textboxy/textbox_left"); };
    put_rex(16);
    step(3);
    EXPECT_FALSE(_game::well_done_vybehlo);
    EXPECT_EQ(box(), "go back and\neat them all!");
    ASSERT_TRUE(active("Canvas/textboxy/textbox_left"));

    // Back in after 14 units away: nothing new.
    find("Canvas/textboxy/textbox_left")->get_component<engine::Text>()->text = "";
    // x = 2 is 14 units from the arch. The text was emptied by hand, so a repeated prompt would
    // show up here.
    put_rex(2);
    step(3);
    put_rex(16);
    step(3);
    EXPECT_EQ(box(), "");
    // After more than 15 units away: the prompt again.
    put_rex(0.5f);
    // 16 - 0.5 = 15.5 units, just over the limit.
    step(3);
    put_rex(16);
    step(3);
    EXPECT_EQ(box(), "go back and\neat them all!");
    EXPECT_FALSE(_game::well_done_vybehlo);
}

TEST_F(FinishTest, OnADestructionDayTheWrecksCount) {
    load_with_rex("level007", leveltest::hooks(0, 2) + ", " + kCiel);  // day 7: destroy every counted vehicle
    seconds(1);
    ASSERT_TRUE(game().level_destroyed);
    // One wreck of the two asked for, so the first visit must be turned away.
    _game::pocet_destroyed = 1;
    put_rex(16);
    step(3);
    EXPECT_EQ(text("Canvas/textboxy/textbox_left"), "go back and\ndestroy them all!");
    EXPECT_FALSE(_game::well_done_vybehlo);
    // With 3 against a goal of 2, a test for equality would never let the level finish.
    _game::pocet_destroyed = 3;  // past the goal between two checks still counts
    // The rex leaves and comes back so that the finish judges it on a new entry.
    put_rex(0);
    step(3);
    put_rex(16);
    step(3);
    EXPECT_TRUE(_game::well_done_vybehlo);
}

TEST_F(FinishTest, OnlyTheRexCountsAndNothingHappensOnceTheLevelHasFailed) {
    // With nobody to eat the goal is met from the start, so only who enters, and later the
    // failure, can hold the level back.
    load_with_rex("level002", leveltest::hooks(0) + R"(, {"prefab": "level/ciel", "position": [16, 0, 0]},
        {"name": "bedna", "position": [16, 1, 0], "components": [{"type": "Rigidbody2D"},
         {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]})");
    seconds(0.5);
    EXPECT_FALSE(_game::well_done_vybehlo) << "a crate in the finish is no rex";
    // The level fails before the rex arrives; otherwise this visit would complete it.
    game().failed_prid("food escaped");
    put_rex(16);
    step(3);
    EXPECT_FALSE(_game::well_done_vybehlo);
}

TEST_F(LevelTest, TheFinishsConfettiLeavesForBordelAndFollowsTheArchsPosition) {
    load_level("level002", R"({"prefab": "level/ciel", "position": [16, 0, 0], "scale": [-1.2, 1.2, 1]})");
    step(2);
    engine::Object* fx = find("bordel/particles_ciel");
    ASSERT_NE(fx, nullptr);
    // The effect no longer sits under the arch, so it needs this link to follow it.
    EXPECT_EQ(fx->get_component<particles_ciel_skript>()->ciel.get(), find("ciel"));
    // The mirrored x scale has to survive the move to another parent.
    EXPECT_FLOAT_EQ(fx->lossy_scale().x, -1.2f) << "as placed with the arch";
    find("ciel")->set_position({20, 1, 0});
    find("ciel")->set_local_scale({2, 0.5f, 1});
    step(1);
    EXPECT_FLOAT_EQ(fx->position().x, 20);
    EXPECT_FLOAT_EQ(fx->position().y, 1);
    EXPECT_FLOAT_EQ(fx->lossy_scale().y, 1.2f) << "the arch's later scale is not the effect's";
    EXPECT_TRUE(fx->child("konfety_vlavo")->get_component<engine::ParticleSystem>()->is_playing());
}
