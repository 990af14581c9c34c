// Placed scores: a batch appearing together pays a quarter of a second apart
// and chains; a score of the last level never makes this level's first wait.
#include <gtest/gtest.h>

#include "level/level_test_util.hpp"
#include "level/vytvor_score.hpp"

namespace {
// The parent starts inactive, so the three scores sleep through loading and all wake in the same
// frame when a test activates it.
const char* kTri = R"({"name": "davka", "active": false, "children": [
    {"prefab": "level/skore", "name": "s1", "position": [1, 2, 0]},
    {"prefab": "level/skore", "name": "s2", "position": [2, 2, 0]},
    {"prefab": "level/skore", "name": "s3", "position": [3, 2, 0]}]})";
}

TEST_F(LevelTest, ThreeScoresActivatedTogetherPayAQuarterOfASecondApartAndChain) {
    load_level("level002", kTri);
    seconds(1);
    find("davka")->set_active(true);
    std::vector<int> paid_at;  // frames after the activation
    int last = 0;
    for (int f = 0; f < 60; ++f) {
        step(1);
        // A frame is noted only when the total changes. Two scores paying in one frame would leave
        // fewer than three entries and fail the size check.
        if (game().score_level != last) {
            paid_at.push_back(f);
            last = game().score_level;
        }
    }
    ASSERT_EQ(paid_at.size(), 3u);
    // A quarter of a second is 15 frames at 60 a second; one frame of rounding is allowed.
    EXPECT_NEAR(paid_at[1] - paid_at[0], 15, 1);
    EXPECT_NEAR(paid_at[2] - paid_at[0], 30, 1);
    EXPECT_LE(paid_at[0], 1);
    // The nth score of a chain pays n times 250.
    EXPECT_EQ(game().score_level, 250 + 500 + 750);
    EXPECT_EQ(text("Canvas/score_txt"), "SCORE: 1500");
    int popups = 0;
    for (size_t i = 0; i < find("bordel")->child_count(); ++i)
        if (find("bordel")->child(i)->name() == "skore_obj") ++popups;
    EXPECT_EQ(popups, 3);
}

TEST_F(LevelTest, AScoreOfTheLastLevelMakesNoBatchWithThisOne) {
    load_level("level002", kTri);
    seconds(1);
    find("davka")->set_active(true);
    step(1);
    // One frame after the activation the second and third scores are still waiting to pay.
    load_level("level003", R"({"prefab": "level/skore", "name": "s1", "position": [1, 2, 0]})");
    step(1);
    // The delay is static, so it outlives the level it was raised in.
    EXPECT_EQ(vytvor_score::prodleva, 0);
    step(1);
    EXPECT_EQ(game().score_level, 250);
}
