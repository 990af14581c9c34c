// The level table as it builds itself: 32 days of goals, the other slots
// empty; every row says what the days plan says (tests/level/days_goals.txt),
// and each day's scene gets its own row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/engine_fixture.hpp"
#include "level/_game.hpp"
#include "level/vlastnosti_leveliek_skript.hpp"

namespace {

// One line of days_goals.txt.
struct DayGoal {
    int day = 0;
    // Kept as text because as_planned() puts a table row into the same words: eat or destroy, all
    // or a number, yes or no.
    std::string scene, goal, count, boss;
};

std::vector<DayGoal> days_goals() {
    const auto path = std::filesystem::path(REXDAYS_TEST_SCENES).parent_path() / "level" / "days_goals.txt";
    std::ifstream in(path);
    std::vector<DayGoal> out;
    std::string line;
    while (std::getline(in, line)) {
        // With no '#' in the line, find() gives npos and substr() keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream l(line);
        DayGoal g;
        // A row counts only if all five fields are read, so blank lines and pure comments drop
        // out. So does a row cut short, and a file that cannot be opened gives an empty plan; the
        // size check in EveryRowOfTheTableIsTheDaysPlan catches both.
        if (l >> g.day >> g.scene >> g.goal >> g.count >> g.boss) out.push_back(g);
    }
    return out;
}

// The row as the plan would write it.
struct AsPlanned {
    std::string goal, count, boss;
    bool operator==(const AsPlanned&) const = default;
};
std::ostream& operator<<(std::ostream& o, const AsPlanned& a) { return o << a.goal << " " << a.count << " boss " << a.boss; }

AsPlanned as_planned(bool eaten, bool destroyed, bool boss, int to_eat, int to_destroy) {
    AsPlanned a;
    // The plan's words are read with >> and so hold no spaces; a row with both flags or neither
    // gets a text with spaces, which can never match.
    a.goal = eaten && !destroyed ? "eat" : destroyed && !eaten ? "destroy" : "both or neither";
    const int fixed = eaten ? to_eat : to_destroy;
    // Zero stands for no fixed number. An eat row with to_eat 2 and to_destroy 0 gives "2"; with
    // both at 0 it gives "all".
    a.count = fixed == 0 ? "all" : std::to_string(fixed);
    // A fixed number for the other kind of goal is a row that says two things.
    if ((eaten ? to_destroy : to_eat) != 0) a.count += " and a fixed goal of the other kind";
    a.boss = boss ? "yes" : "no";
    return a;
}

AsPlanned as_planned(const DayGoal& g) { return {g.goal, g.count, g.boss}; }

}  // namespace

TEST_F(EngineTest, TheTableHolds32DaysOfEveryKind) {
    load(R"([{"name": "Main Camera", "components": [{"type": "vlastnosti_leveliek_skript"}]}])");
    auto* t = find("Main Camera")->get_component<vlastnosti_leveliek_skript>();
    // load() alone leaves the slots null; the table is filled during the step below.
    for (auto& r : t->vlastnost_levelky) EXPECT_EQ(r, nullptr) << "nothing before the table is built";
    step(1);
    // Each row must have exactly one of the two goals, so the five kinds do not overlap, and the
    // counts expected below add up to 32 (18 + 3 + 4 + 1 + 6).
    int plain_eat = 0, plain_destroy = 0, destroy_boss_fixed1 = 0, destroy_boss_counted = 0, eat_boss = 0;
    for (size_t i = 0; i < t->vlastnost_levelky.size(); ++i) {
        const auto& r = t->vlastnost_levelky[i];
        if (i == 0 || i > 32) {
            EXPECT_EQ(r, nullptr) << i;
            continue;
        }
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->pozadie, 3) << i;
        EXPECT_NE(r->level_eaten, r->level_destroyed) << i;
        if (r->level_eaten && !r->boss_level) ++plain_eat;
        if (r->level_destroyed && !r->boss_level) ++plain_destroy;
        // The conditional picks which counter the ++ raises: a boss day to destroy exactly 1 goes
        // into the first, any other number, 0 included, into the second.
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
    EXPECT_EQ(t->vlastnost_levelky[24]->vlastne_to_eat, 0);
    EXPECT_TRUE(t->vlastnost_levelky[32]->boss_level);
}

TEST_F(EngineTest, EveryRowOfTheTableIsTheDaysPlan) {
    const auto plan = days_goals();
    ASSERT_EQ(plan.size(), 32u) << "tests/level/days_goals.txt";
    load(R"([{"name": "Main Camera", "components": [{"type": "vlastnosti_leveliek_skript"}]}])");
    step(1);
    auto* t = find("Main Camera")->get_component<vlastnosti_leveliek_skript>();
    for (const DayGoal& g : plan) {
        SCOPED_TRACE("day " + std::to_string(g.day));
        // Checked before the day is used as an index, because a negative day cast to size_t would
        // become a huge one.
        ASSERT_TRUE(g.day >= 1 && g.day <= 32);
        const auto& r = t->vlastnost_levelky[size_t(g.day)];
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(as_planned(r->level_eaten, r->level_destroyed, r->boss_level, r->vlastne_to_eat,
                             r->vlastne_to_destroy),
                  as_planned(g));
        char name[16];
        std::snprintf(name, sizeof name, "level%03d", g.day);
        EXPECT_EQ(g.scene, name);
    }
}

// The level controller takes its row from the scene's name: "levelNNN" is
// day NNN, and NNN above 100 the same day again.
TEST_F(EngineTest, EachDaysSceneTakesItsOwnRow) {
    for (const DayGoal& g : days_goals()) {
        for (int offset : {0, 100}) {
            char name[16];
            std::snprintf(name, sizeof name, "level%03d", g.day + offset);
            SCOPED_TRACE(name);
            // Offset 0 loads under the name in the plan, offset 100 under the built one: day 7
            // comes as "level007" and then as "level107", and both must give row 7.
            load(R"([{"name": "Main Camera", "components": [{"type": "_game"}, {"type": "vlastnosti_leveliek_skript"}]}])",
                 offset ? name : g.scene);
            step(1);
            auto* game = find("Main Camera")->get_component<_game>();
            ASSERT_NE(game, nullptr);
            // The controller's own fields are compared here, not the table's, so this covers the
            // choice of the row by the scene's name.
            EXPECT_EQ(as_planned(game->level_eaten, game->level_destroyed, game->boss_level, game->vlastne_to_eat,
                                 game->vlastne_to_destroy),
                      as_planned(g));
        }
    }
}
