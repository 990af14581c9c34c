// The level table as it builds itself: 32 days of goals, the other slots empty.
#include <gtest/gtest.h>

#include "common/engine_fixture.hpp"
#include "level/vlastnosti_leveliek_skript.hpp"

// One step builds the table. Slot 0 and the slots above 32 stay null, so a day's number is its
// index. Each day falls into exactly one of five groups, and the expected counts make up the whole
// table: 18 + 3 + 4 + 1 + 6 = 32.
TEST_F(EngineTest, TheTableHolds32DaysOfEveryKind) {
    load(R"([{"name": "Main Camera", "components": [{"type": "vlastnosti_leveliek_skript"}]}])");
    auto* t = find("Main Camera")->get_component<vlastnosti_leveliek_skript>();
    for (auto& r : t->vlastnost_levelky) EXPECT_EQ(r, nullptr) << "nothing before the table is built";
    step(1);
    int plain_eat = 0, plain_destroy = 0, destroy_boss_fixed1 = 0, destroy_boss_counted = 0, eat_boss = 0;
    for (size_t i = 0; i < t->vlastnost_levelky.size(); ++i) {
        const auto& r = t->vlastnost_levelky[i];
        if (i == 0 || i > 32) {
            EXPECT_EQ(r, nullptr) << i;
            continue;
        }
        // ASSERT, because the lines below dereference the row.
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->pozadie, 3) << i;
        // Two bools that differ mean exactly one goal kind is set, which keeps the groups counted
        // below from overlapping.
        EXPECT_NE(r->level_eaten, r->level_destroyed) << i;
        if (r->level_eaten && !r->boss_level) ++plain_eat;
        if (r->level_destroyed && !r->boss_level) ++plain_destroy;
        // The conditional picks which counter the increment applies to.
        if (r->level_destroyed && r->boss_level) ++(r->vlastne_to_destroy == 1 ? destroy_boss_fixed1 : destroy_boss_counted);
        if (r->level_eaten && r->boss_level) ++eat_boss;
        if (!r->boss_level) {
            EXPECT_EQ(r->vlastne_to_eat + r->vlastne_to_destroy, 0) << i;
        }
    }
    EXPECT_EQ(plain_eat, 18);
    EXPECT_EQ(plain_destroy, 3);
    EXPECT_EQ(destroy_boss_fixed1, 4);
    EXPECT_EQ(destroy_boss_counted, 1);
    EXPECT_EQ(eat_boss, 6);
    EXPECT_EQ(t->vlastnost_levelky[11]->vlastne_to_eat, 2);
    EXPECT_EQ(t->vlastnost_levelky[22]->vlastne_to_eat, 2);
    EXPECT_EQ(t->vlastnost_levelky[28]->vlastne_to_eat, 1);
    // Day 24 carries no count of its own, unlike days 11, 22 and 28.
    EXPECT_EQ(t->vlastnost_levelky[24]->vlastne_to_eat, 0);
    EXPECT_TRUE(t->vlastnost_levelky[32]->boss_level);
}
