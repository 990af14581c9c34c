// The level-complete screen: the title by the stars, counted once and at most
// three; the stars flying in a step higher each; the time bonus counted into
// the shown score; the buttons; and the record, which only ever keeps the
// best score and the best stars.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/store/base64.hpp"
#include "engine/store/key_value_store.hpp"
#include "level/level_test_util.hpp"
#include "level/well_done_skript.hpp"
#include "menus/_menu.hpp"

namespace {

// Unpacks a saved list: base64 text whose first byte must be 1, then four bytes a number, lowest
// byte first, so 1, 0x88, 0x13, 0, 0 is the single number 5000. Text that does not decode, holds
// no bytes or starts with another byte gives an empty list, which the size checks in Records turn
// into a failure.
std::vector<int> stored_array(const engine::KeyValueStore& s, const std::string& key) {
    auto bytes = engine::base64_decode(s.get_string(key));
    std::vector<int> out;
    if (!bytes || bytes->empty() || (*bytes)[0] != 1) return out;
    for (size_t i = 1; i + 3 < bytes->size(); i += 4)
        out.push_back(int(uint32_t((*bytes)[i]) | uint32_t((*bytes)[i + 1]) << 8 | uint32_t((*bytes)[i + 2]) << 16 |
                          uint32_t((*bytes)[i + 3]) << 24));
    return out;
}

class WellDone : public LevelTest {
public:
    well_done_skript& wd() { return *find("Canvas/well_done")->get_component<well_done_skript>(); }
    // Plays the level for `sekundy`, with `skore` points and `hviezdy` stars popped, and wins it.
    void win(double sekundy, int skore, int hviezdy) {
        // The time runs first: the bonus depends on it, and nothing played meanwhile can then
        // change the score and stars set below. Both must be in place before zavolaj_well_done(),
        // which fills the panel and writes the record at once.
        seconds(sekundy);
        game().score_level = skore;
        well_done_skript::pocet_hviezd = hviezdy;
        game().zavolaj_well_done();
    }
    // Steps until the buttons are up (at most 20 s).
    void to_buttons() {
        // The buttons grow from scale 0 to 1.6, so 1.59 is just short of the end and needs no
        // exact float.
        step_until([&] { return find("Canvas/well_done/buttons")->local_scale().x > 1.59f; }, 1200);
    }
};

}  // namespace

TEST_F(WellDone, HiddenUntilOpenedThenSlidesIn) {
    load_level("level002");
    step(2);
    EXPECT_FALSE(active("Canvas/well_done"));
    EXPECT_FLOAT_EQ(find("Canvas/well_done/buttons")->local_scale().x, 0);
    win(1, 0, 0);
    EXPECT_TRUE(active("Canvas/well_done"));
    EXPECT_FALSE(active("Canvas/scalovacka/hviezdicky"));
    EXPECT_EQ(text("Canvas/well_done/score_txt"), "score: 100") << "a score under 100 shows as 100";
    // The bonus is 300 less the whole seconds played, here 300 - 1.
    EXPECT_EQ(text("Canvas/well_done/time_txt"), "time bonus: 299");
    seconds(0.4);
    EXPECT_FLOAT_EQ(anchored_x("Canvas/well_done"), 0);
    EXPECT_NE(logged().find("well_done_prid()"), std::string::npos);
}

struct Title {
    int popped;
    const char* title;
    int recorded;
};
void PrintTo(const Title& t, std::ostream* os) { *os << t.popped << " stars"; }
class WellDoneTitle : public WellDone, public ::testing::WithParamInterface<Title> {};

TEST_P(WellDoneTitle, NamesTheResultByTheStarsAndRecordsAtMostThree) {
    _menu::hrana_levelka = _menu::levelka = 4;
    load_level("level004");
    win(1, 2000, GetParam().popped);
    // No step is needed before this: the title is set as the panel opens. It stands in two labels,
    // which must agree.
    EXPECT_EQ(text("Canvas/well_done/napis_txt1"), GetParam().title);
    EXPECT_EQ(text("Canvas/well_done/napis_txt1/napis_txt2"), GetParam().title);
    EXPECT_EQ(_menu::pole_hviezdy[3], GetParam().recorded);
    to_buttons();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(active("Canvas/well_done/hviezdy/hviezda0" + std::to_string(i)), i <= GetParam().recorded) << i;
}

INSTANTIATE_TEST_SUITE_P(Stars, WellDoneTitle,
                         ::testing::Values(Title{0, "MISSION COMPLETED", 0}, Title{1, "GOOD JOB", 1},
                                           Title{2, "WELL DONE!", 2}, Title{3, "AWESOME!!!", 3},
                                           Title{4, "AWESOME!!!", 3}));

TEST_F(WellDone, AStarPoppingAfterTheScreenOpenedChangesNothingOnIt) {
    load_level("level002");
    win(1, 1000, 3);
    // The star count is static, so it can still change while the panel is up. The count-up must
    // reach its end even with a count of four, one more than the panel has stars.
    well_done_skript::pocet_hviezd = 4;  // one more pops out of a carrier after the end
    to_buttons();
    EXPECT_FLOAT_EQ(find("Canvas/well_done/buttons")->local_scale().x, 1.6f) << "the count-up ended";
    EXPECT_FALSE(wd().pocitanie_zapnute);
}

TEST_F(WellDone, TheStarsLandAStepHigherEach) {
    load_level("level002");
    win(1, 1000, 3);
    auto* hit = find("Canvas/gramec/hit01")->get_component<engine::AudioSource>();
    auto& star1 = *find("Canvas/well_done/hviezdy/hviezda01");
    EXPECT_FLOAT_EQ(star1.local_scale().x, 8) << "waiting large above the panel";
    hit->pitch = 2;  // whatever it was, the first landing starts the steps from 0.75
    // Landings at 0.85, 1.11 and 1.37 s after opening.
    seconds(0.95);
    EXPECT_FLOAT_EQ(hit->pitch, 1.0f) << "star 1 played at 0.75 and left it a step up";
    // Now 1.21 s after opening, between the second landing and the third.
    seconds(0.26);
    EXPECT_FLOAT_EQ(hit->pitch, 1.25f) << "star 2 raised it and played";
    // Now 1.61 s after opening, past the last landing.
    seconds(0.4);
    EXPECT_FLOAT_EQ(hit->pitch, 1.25f) << "star 3 played it unchanged";
    EXPECT_FLOAT_EQ(star1.local_scale().x, 1);
    auto* r = star1.get_component<engine::RectTransform>();
    EXPECT_FLOAT_EQ(r->anchored_position.x, wd().poloha_h1.x);
    EXPECT_FLOAT_EQ(r->anchored_position.y, wd().poloha_h1.y);
}

TEST_F(WellDone, In12Point9SecondsTheBonusIs288AndTheCountUpEndsOnTheRecord) {
    _menu::hrana_levelka = _menu::levelka = 2;
    load_level("level002");
    win(12.9, 1000, 0);
    EXPECT_EQ(text("Canvas/well_done/time_txt"), "time bonus: 288");
    EXPECT_EQ(_menu::pole_score[1], 1000 + 288 * 20) << "recorded the moment the panel opens";
    int ticks = 0, last = wd().score_anim;
    step_until(
        [&] {
            // The comma keeps both actions under the if. Two changes within one step would count
            // as one tick, so the 58 below also shows that they come in separate steps.
            if (wd().score_anim != last) ++ticks, last = wd().score_anim;
            return !active("Canvas/well_done/time_txt");
        },
        600);
    // 288 = 57 * 5 + 3, which makes 58 ticks. At 20 points a second that is 57 * 100 + 60 = 5760,
    // so the shown score runs from 1000 to 6760.
    EXPECT_EQ(ticks, 58) << "five seconds of bonus a tick, the last one three";
    EXPECT_EQ(text("Canvas/well_done/score_txt"), "score: " + std::to_string(_menu::pole_score[1]))
        << "the count ends on the score recorded";
    EXPECT_EQ(wd().cinknutie, 58);
    EXPECT_EQ(wd().cas_anim, 0);
    seconds(0.2);
    EXPECT_TRUE(find("Canvas/well_done/particles_peniaze")->get_component<engine::ParticleSystem>()->is_playing());
    to_buttons();
    EXPECT_FLOAT_EQ(find("Canvas/well_done/buttons")->local_scale().x, 1.6f);
}

TEST_F(WellDone, In320SecondsThereIsNoBonusAndTheCountUpEndsAtOnce) {
    _menu::hrana_levelka = _menu::levelka = 2;
    load_level("level002");
    // 300 - 320 would be negative; the bonus is held at 0, so the record is the bare score.
    win(320, 1500, 0);
    EXPECT_EQ(text("Canvas/well_done/time_txt"), "time bonus: 0");
    EXPECT_EQ(_menu::pole_score[1], 1500);
    step_until([&] { return !active("Canvas/well_done/time_txt"); }, 120);
    EXPECT_EQ(wd().cinknutie, 0);
    EXPECT_EQ(text("Canvas/well_done/score_txt"), "score: 1500");
}

// The record of one completion.
struct Record {
    const char* name;
    int h, u;                  // the level played, the highest unlocked
    int score_before, stars_before;
    int S, stars;              // this run (won after 1 s: bonus 299, R = S + 5980)
    int score_after, stars_after, u_after;
    // Expected only when an earlier score above 0 is beaten: a first win is no record, and neither
    // is a run that raises just the stars.
    bool new_record;
};
void PrintTo(const Record& r, std::ostream* os) { *os << r.name; }
class Records : public WellDone, public ::testing::WithParamInterface<Record> {};

TEST_P(Records, KeepTheBestAndUnlockOnlyFromTheNewest) {
    const Record& c = GetParam();
    _menu::hrana_levelka = c.h;
    _menu::levelka = c.u;
    // Levels 0 and 33 have no slot among the 32; for level 0, h - 1 would wrap round to a huge
    // index.
    if (c.h >= 1 && c.h <= 32) {
        _menu::pole_score[size_t(c.h - 1)] = c.score_before;
        _menu::pole_hviezdy[size_t(c.h - 1)] = c.stars_before;
    }
    // The same scene serves every case, because the slot to record in comes from hrana_levelka and
    // not from the scene's name.
    load_level("level002");
    win(1, c.S, c.stars);
    // The next level unlocks when the one played is the highest unlocked, up to 32: 5 of 5 gives
    // 6, 3 of 6 stays 6, 32 of 32 stays 32.
    EXPECT_EQ(_menu::levelka, c.u_after);
    EXPECT_EQ(wd().napis_new_record, c.new_record);
    if (c.h < 1 || c.h > 32) {
        EXPECT_EQ(_menu::total_score(), 0);
        EXPECT_FALSE(engine::KeyValueStore(dir.file("data")).has_key("zubrin_levelka")) << "nothing saved";
        return;
    }
    // Score and stars each keep their own best: with 9000 and no star before, a run of 1000 + 5980
    // = 6980 with 2 stars leaves 9000 and 2.
    EXPECT_EQ(_menu::pole_score[size_t(c.h - 1)], c.score_after);
    EXPECT_EQ(_menu::pole_hviezdy[size_t(c.h - 1)], c.stars_after);
    // And on the disk.
    engine::KeyValueStore disk(dir.file("data"));
    EXPECT_EQ(disk.get_int("zubrin_levelka"), c.u_after);
    auto score = stored_array(disk, "zubrin_pole_score");
    auto stars = stored_array(disk, "zubrin_pole_hviezdy");
    ASSERT_EQ(score.size(), 32u);
    ASSERT_EQ(stars.size(), 32u);
    EXPECT_EQ(score[size_t(c.h - 1)], c.score_after);
    EXPECT_EQ(stars[size_t(c.h - 1)], c.stars_after);
    // The label changes during the count-up, so its final text is read once the buttons are up.
    to_buttons();
    const bool shown = text("Canvas/well_done/score_txt").find("\n\nNEW RECORD!") != std::string::npos;
    EXPECT_EQ(shown, c.new_record);
}

constexpr int B = 299 * 20;  // the bonus a win after 1 s adds to the record
INSTANTIATE_TEST_SUITE_P(
    Cases, Records,
    ::testing::Values(
        Record{"newest_first_time", 5, 5, 0, 0, 1000, 2, 1000 + B, 2, 6, false},
        Record{"older_better", 3, 6, 2000, 1, 3000, 2, 3000 + B, 2, 6, true},
        Record{"older_worse_keeps_its_best", 3, 6, 9000, 3, 1000, 1, 9000, 3, 6, false},
        Record{"older_with_no_star_raised", 3, 6, 9000, 0, 1000, 2, 9000, 2, 6, false},
        Record{"unlocked_by_the_developer_menu", 9, 12, 0, 0, 1000, 1, 1000 + B, 1, 12, false},
        Record{"last_level_worse_replay_keeps_its_best", 32, 32, 20000, 3, 1000, 1, 20000, 3, 32, false},
        Record{"last_level_better_replay", 32, 32, 2000, 1, 3000, 3, 3000 + B, 3, 32, true},
        Record{"not_started_from_the_menu", 0, 4, 0, 0, 1000, 1, 0, 0, 4, false},
        Record{"out_of_range", 33, 4, 0, 0, 1000, 1, 0, 0, 4, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(WellDone, AShortRecordFromADamagedStoreIsFilledWithUnplayedLevels) {
    _menu::hrana_levelka = _menu::levelka = 7;
    // One list is empty and the other has two entries: both must be filled to 32 before slot 6 is
    // written, or the write would land past their end.
    _menu::pole_score.clear();
    _menu::pole_hviezdy = {1, 2};
    load_level("level007");
    win(1, 1000, 3);
    ASSERT_EQ(_menu::pole_score.size(), 32u);
    ASSERT_EQ(_menu::pole_hviezdy.size(), 32u);
    EXPECT_EQ(_menu::pole_score[6], 1000 + B);
    EXPECT_EQ(_menu::pole_hviezdy[6], 3);
    EXPECT_EQ(_menu::pole_hviezdy[1], 2) << "what was there stays";
    // 1 + 2 from before and 3 from this run; the filled-in levels add nothing.
    EXPECT_EQ(_menu::total_stars(), 6);
}

TEST_F(WellDone, NotStartedFromTheMenuItSaysSoAndRecordsNothing) {
    // hrana_levelka is not set in this test, and the message names the 0 that keeps the run out of
    // the record. That nothing is stored is checked by the Records case not_started_from_the_menu.
    load_level("level002");
    win(1, 1000, 1);
    EXPECT_NE(logged().find("<color=red>hru neukladam - hrana levelka je 0!!!!!!!!!!!!!!!!!!</color>"),
              std::string::npos);
}
