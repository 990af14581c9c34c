// The barrier: it tells the rex why it is held back, and it goes once every
// count it checks has reached its goal, also when a count jumps past it.
#include <gtest/gtest.h>

#include "level/finish_test_util.hpp"
#include "level/menic_zastavovacka.hpp"

namespace {

// Sets the static counts of eaten people and wrecks by hand and checks whether the barrier object
// is still in the level. A case gives the barrier's own fields, the two counts and the expected
// outcome, and BarrierGoal runs one test for it. The two tests after that use the rex: one holds
// the barrier to a day's fixed goal, the other walks into it and then through.
struct Case {
    const char* name;
    const char* fields;  // of menic_zastavovacka
    int eaten, destroyed;
    bool stays;
};

// googletest finds this by the argument's type, so it has to stay in the namespace of Case;
// failures then show the name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
class BarrierGoal : public FinishTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(BarrierGoal, GoesAtOrPastTheGoal) {
    const Case& c = GetParam();
    load_level("level002", leveltest::hooks(2, 2) + R"(, {"prefab": "level/zastavovacka", "position": [10, 0, 0],
        "components": [{"type": "menic_zastavovacka", "fields": )" + std::string(c.fields) + "}]}");
    seconds(0.5);
    ASSERT_NE(find("zastavovacka"), nullptr) << "no count has reached its goal yet";
    // Written straight into the statics, so a count can leap over its goal, as 0 to 4 does against
    // a goal of 3.
    _game::pocet_eaten = c.eaten;
    _game::pocet_destroyed = c.destroyed;
    step(2);
    EXPECT_EQ(find("zastavovacka") != nullptr, c.stays);
}

// Without a vlastne_ field the goal is the level's, 2 and 2 from the hooks. In wrecks_short, 5
// eaten do not help because only wrecks are checked and 1 is short of 2; in both_met, 1 wreck is
// enough because the barrier sets its own goal of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarrierGoal,
    ::testing::Values(Case{"fixed3_count2", R"({"vlastne_eaten": 3})", 2, 0, true},
                      Case{"fixed3_count3", R"({"vlastne_eaten": 3})", 3, 0, false},
                      Case{"fixed3_jump_to_4", R"({"vlastne_eaten": 3})", 4, 0, false},
                      Case{"level_goal_met", R"({})", 2, 0, false},
                      Case{"level_goal_short", R"({})", 1, 0, true},
                      Case{"wrecks_short", R"({"cekuj_eaten": false, "cekuj_destroyed": true})", 5, 1, true},
                      Case{"wrecks_met", R"({"cekuj_eaten": false, "cekuj_destroyed": true})", 0, 2, false},
                      Case{"both_one_short", R"({"cekuj_destroyed": true})", 2, 1, true},
                      Case{"both_met", R"({"cekuj_destroyed": true, "vlastne_destroyed": 1})", 2, 1, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FinishTest, TheDaysFixedGoalHoldsTheBarrierBeforeTheFirstGoalCheck) {
    // Day 11 eats a fixed two; with nobody placed, the counted goal is 0 until the first check.
    load_with_rex("level011", R"({"prefab": "level/zastavovacka", "position": [10, 0, 0]})");
    step(3);
    // Nobody has been eaten, so a goal of 0 would already count as met and the barrier would be
    // gone.
    EXPECT_NE(find("zastavovacka"), nullptr);
}

TEST_F(FinishTest, TheRexWalkingIntoTheBarrierIsToldWhy) {
    load_with_rex("level002", leveltest::hooks(2) + R"(, {"prefab": "level/zastavovacka", "position": [6, 0, 0]})");
    seconds(1);
    // Right is held for 220 frames, longer than the 150 + 60 stepped below, so the rex is still
    // pushing when the barrier goes.
    script(std::to_string(frame()) + "-" + std::to_string(frame() + 220) + " hold right\n");
    step(150);
    EXPECT_EQ(text("Canvas/textboxy/textbox_left"), "go back and eat \nall the people");
    EXPECT_LT(find("trex")->position().x, 6) << "held back";
    _game::pocet_eaten = 2;
    step(60);
    EXPECT_EQ(find("zastavovacka"), nullptr);
    EXPECT_GT(find("trex")->position().x, 6) << "through once the goal is met";
}
