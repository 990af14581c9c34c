// The saved progress: the four keys, the Base64 integer arrays, what a
// damaged record loads as, the totals, and erasing the store.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/store/base64.hpp"
#include "engine/store/store_system.hpp"
#include "menus/_menu.hpp"

namespace {

// Takes the vector by value, so the cases can pass a plain list of bytes.
std::string b64(std::vector<uint8_t> bytes) { return engine::base64_encode(bytes); }

// The first-run array: kind byte 1, then 32 zero int32s.
const std::string kNuly = "AQAA" + [] {
    // The first group holds the kind byte and two zeros, and the 42 groups after it hold 126 more:
    // 3 + 126 = 129 bytes, which is 1 + 32 * 4. In text that is 4 + 42 * 4 = 172 characters.
    std::string s;
    for (int i = 0; i < 42; ++i) s += "AAAA";
    return s;
}();

class SavedProgress : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Starting the capture again also drops what was caught before, which the tests use to
        // look at one call at a time.
        engine::log::capture(true);
    }
    void TearDown() override {
        engine::log::capture(false);
        EngineTest::TearDown();
    }
    // Asks the engine each time, because a restart replaces the store along with the engine.
    engine::KeyValueStore& store() { return engine::store(); }
    std::string logged() { return engine::log::captured(); }
    // A second run of the program on the same data dir: a new engine, the statics as at start.
    void restart_program() {
        // The old engine must be gone before the new one opens the same data directory. Assigning
        // the new one directly would have both alive for a moment, since it is built before the
        // old is released.
        eng.reset();
        // Progress lives in statics that outlast the engine. Without this the next load would look
        // right even if nothing had been saved.
        engine::Registry::instance().reset_statics();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.data_dir = dir.file("data");
        eng = std::make_unique<engine::Engine>(cfg);
    }
};

}  // namespace

TEST_F(SavedProgress, TheFirstRunCreatesTheFourKeysAndReadsThemBackUnchanged) {
    // The rest only means something on an empty store, so the test stops here if the key is
    // already there.
    ASSERT_FALSE(store().has_key("zubrin_levelka"));
    _menu m;
    m.prve_nacitanie();
    EXPECT_EQ(store().get_int("zubrin_levelka"), 1);
    EXPECT_EQ(store().get_int("zubrin_typ"), 1);
    EXPECT_EQ(kNuly.size(), 172u);
    EXPECT_EQ(store().get_string("zubrin_pole_hviezdy"), kNuly);
    EXPECT_EQ(store().get_string("zubrin_pole_score"), kNuly);
    EXPECT_FALSE(store().dirty()) << "committed";
    EXPECT_EQ(_menu::levelka, 1);
    EXPECT_EQ(_menu::typ, 1);
    EXPECT_EQ(_menu::pole_hviezdy, std::vector<int>(32, 0));
    EXPECT_EQ(_menu::pole_score, std::vector<int>(32, 0));
    // Copied, because the capture is started again below.
    const std::string log = logged();
    ASSERT_NE(log.find("hra ulozena............."), std::string::npos) << log;
    EXPECT_LT(log.find("hra ulozena"), log.find("hra nacitana.............")) << "saved first, then loaded";
    // A later start only loads.
    engine::log::capture(true);
    m.prve_nacitanie();
    EXPECT_EQ(logged().find("hra ulozena"), std::string::npos);
}

TEST_F(SavedProgress, ProgressSurvivesARestartOfTheProgram) {
    _menu::levelka = 7;
    for (int i = 0; i < 32; ++i) {
        // Each level gets a different score and the stars run through 0 to 3, so a shifted or
        // swapped entry would show.
        _menu::pole_score[size_t(i)] = 1000 * i + 17;
        _menu::pole_hviezdy[size_t(i)] = i % 4;
    }
    // Kept as copies, since the restart resets the arrays they came from.
    const auto score = _menu::pole_score, hviezdy = _menu::pole_hviezdy;
    _menu::uloz_hru();

    restart_program();
    EXPECT_EQ(_menu::levelka, 1) << "the statics start over with the program";
    _menu m;
    m.prve_nacitanie();
    EXPECT_EQ(_menu::levelka, 7);
    EXPECT_EQ(_menu::typ, 1);
    EXPECT_EQ(_menu::pole_score, score);
    EXPECT_EQ(_menu::pole_hviezdy, hviezdy);
    // The sum of 1000 * i + 17 over 32 levels: 496000 + 544 = 496544.
    EXPECT_EQ(_menu::total_score(), 1000 * (31 * 32 / 2) + 32 * 17);
}

struct ArrayCase {
    const char* what;
    std::string stored;          // the text under the key
    std::vector<int> expect;     // what nacitaj_pole gives
    // An empty string also demands that nothing at all is logged.
    const char* error;           // logged, or ""
};

TEST_F(SavedProgress, TheIntegerArrayFormat) {
    const std::string key = "zubrin_pole_score";
    // A valid block is one kind byte and four bytes a number, so its length is 1 + 4n: 1 and 5
    // bytes fit, 4 and 6 do not. Numbers go lowest byte first, 0x12345678 as 78 56 34 12. Damage
    // and a wrong kind give the same empty array but different messages.
    const std::vector<ArrayCase> cases = {
        {"the two-element example", b64({1, 1, 0, 0, 0, 2, 0, 0, 0}), {1, 2}, ""},
        {"little-endian, signed", b64({1, 0x78, 0x56, 0x34, 0x12, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x80}),
         {0x12345678, -1, INT_MIN}, ""},
        {"an empty array", b64({1}), {}, ""},
        {"four bytes", b64({1, 2, 3, 4}), {}, "Corrupt preference file for zubrin_pole_score"},
        {"a stray byte", b64({1, 0, 0, 0, 0, 9}), {}, "Corrupt preference file for zubrin_pole_score"},
        {"an empty string", "", {}, "Corrupt preference file for zubrin_pole_score"},
        {"not Base64 at all", "%%%%", {}, "Corrupt preference file for zubrin_pole_score"},
        {"kind byte 0 (floats)", b64({0, 0, 0, 0x80, 0x3f}), {}, "zubrin_pole_score is not a Int32 array"},
        {"kind byte 3 (strings)", b64({3}), {}, "zubrin_pole_score is not a Int32 array"},
    };
    for (const auto& c : cases) {
        engine::log::capture(true);
        store().set_string(key, c.stored);
        EXPECT_EQ(_menu::nacitaj_pole(key), c.expect) << c.what;
        const std::string log = logged();
        if (*c.error) EXPECT_NE(log.find(c.error), std::string::npos) << c.what << ": " << log;
        else EXPECT_EQ(log, "") << c.what;
    }
    // A missing key is an empty array, without a word.
    engine::log::capture(true);
    // The key has to go first, as it still holds the last case's text.
    store().delete_key(key);
    EXPECT_TRUE(_menu::nacitaj_pole(key).empty());
    EXPECT_EQ(logged(), "");
    // Writing gives exactly the block the reader takes.
    _menu::uloz_pole(key, {1, 2});
    EXPECT_EQ(store().get_string(key), b64({1, 1, 0, 0, 0, 2, 0, 0, 0}));
    _menu::uloz_pole(key, {0x12345678, -1, INT_MIN});
    EXPECT_EQ(store().get_string(key), cases[1].stored);
}

TEST_F(SavedProgress, ADamagedShortOrEmptyRecordLoadsAsThirtyTwoZeros) {
    // Holds 1 to 40, so the result shows which 32 were kept: the first, ending with 32.
    std::vector<int> dlhe(40);
    for (int i = 0; i < 40; ++i) dlhe[size_t(i)] = i + 1;
    struct Case {
        const char* what;
        std::vector<int> pole;  // written as a well-formed array, unless `text` is given
        const char* text;
        // A short array is dropped whole: three fives load as 32 zeros, not as three fives and
        // padding.
        std::vector<int> expect;
    } cases[] = {
        {"damaged", {}, "AQIDBA==", std::vector<int>(32, 0)},
        {"of floats", {}, "AAAAgD8=", std::vector<int>(32, 0)},
        {"short", {5, 5, 5}, nullptr, std::vector<int>(32, 0)},
        {"empty", {}, nullptr, std::vector<int>(32, 0)},
        {"longer: its first 32", dlhe, nullptr, std::vector<int>(dlhe.begin(), dlhe.begin() + 32)},
    };
    for (const auto& c : cases) {
        // Both arrays start with values that none of the results contain throughout, so a load
        // that left them untouched would fail.
        _menu::pole_score.assign(32, 9);
        _menu::pole_hviezdy.assign(32, 2);
        store().set_int("zubrin_levelka", 3);
        if (c.text) store().set_string("zubrin_pole_score", c.text);
        else _menu::uloz_pole("zubrin_pole_score", c.pole);
        _menu::nacitaj_hru();
        EXPECT_EQ(_menu::pole_score, c.expect) << c.what;
        // The other array was never written: it is missing, and loads as zeros too.
        EXPECT_EQ(_menu::pole_hviezdy, std::vector<int>(32, 0)) << c.what;
        // A bad array does not cost the player the unlocked level, which has its own key.
        EXPECT_EQ(_menu::levelka, 3);
    }
    // Values no game writes are kept to what one could.
    std::vector<int> hviezdy(32, 2);
    // Stars are kept to 0 to 3, so 7 becomes 3 and -3 becomes 0; a negative score becomes 0. Only
    // the bad entries change, as their neighbours show.
    hviezdy[0] = 7;
    hviezdy[1] = -3;
    _menu::uloz_pole("zubrin_pole_hviezdy", hviezdy);
    std::vector<int> score(32, 100);
    score[5] = -50;
    _menu::uloz_pole("zubrin_pole_score", score);
    _menu::nacitaj_hru();
    EXPECT_EQ(_menu::pole_hviezdy[0], 3);
    EXPECT_EQ(_menu::pole_hviezdy[1], 0);
    EXPECT_EQ(_menu::pole_hviezdy[2], 2);
    EXPECT_EQ(_menu::pole_score[5], 0);
    EXPECT_EQ(_menu::pole_score[6], 100);
}

// Each end is tried at the limit, one past it and at the extreme of int. Values past an end go to
// that end: 33 gives 32 and 0 gives 1.
TEST_F(SavedProgress, TheUnlockedLevelIsKeptToOneToThirtyTwo) {
    struct Case {
        int stored;
        int expect;
    } cases[] = {{1, 1}, {7, 7}, {32, 32}, {0, 1}, {-5, 1}, {33, 32}, {INT_MAX, 32}, {INT_MIN, 1}};
    for (auto c : cases) {
        store().set_int("zubrin_levelka", c.stored);
        _menu::nacitaj_hru();
        EXPECT_EQ(_menu::levelka, c.expect) << c.stored;
    }
    store().delete_key("zubrin_levelka");
    _menu::nacitaj_hru();
    EXPECT_EQ(_menu::levelka, 1) << "missing";
    // Text is not parsed as a number: "12" counts as no value and gives 1, not 12.
    store().set_string("zubrin_levelka", "12");
    _menu::nacitaj_hru();
    EXPECT_EQ(_menu::levelka, 1) << "a value of another kind";
}

TEST_F(SavedProgress, TotalsArePlainSumsThatNeverWrap) {
    for (int i = 0; i < 32; ++i) {
        _menu::pole_score[size_t(i)] = 100 * (i + 1);
        // Gives 0, 3, 2, 1 over and over, so the stars do not simply rise with the level.
        _menu::pole_hviezdy[size_t(i)] = (i * 7) % 4;
    }
    int hviezdy = 0;
    for (int v : _menu::pole_hviezdy) hviezdy += v;
    EXPECT_EQ(_menu::total_score(), 100 * 32 * 33 / 2);
    EXPECT_EQ(_menu::total_stars(), hviezdy);
    // A doctored store full of huge scores still sums to a sensible number.
    _menu::uloz_pole("zubrin_pole_score", std::vector<int>(32, INT_MAX));
    _menu::nacitaj_hru();
    // The true sum is 32 times INT_MAX, far beyond an int, so the total stops at INT_MAX instead
    // of turning negative.
    EXPECT_EQ(_menu::total_score(), INT_MAX);
}

TEST_F(SavedProgress, DeletingTheStoreForgetsTheProgressInMemoryToo) {
    _menu::levelka = 9;
    _menu::pole_score.assign(32, 500);
    _menu::pole_hviezdy.assign(32, 3);
    _menu::hrana_levelka = 9;
    _menu::uloz_hru();
    store().set_int("bleeding", 1);
    store().set_int("zubrin_music_volume", -80);
    // Puts the old progress on the disk, so that the erase has to reach the file too and not only
    // memory.
    store().commit();

    load(R"([{"name": "menu_stand_in", "components": [{"type": "_menu"}]}])", "menu_stand_in");
    auto* m = find("menu_stand_in")->get_component<_menu>();
    // Called by name, as a button does, so the test also fails if the method can no longer be
    // found under that name.
    ASSERT_TRUE(eng->call(*m, "delete_playerprefs"));  // as the developer button calls it
    EXPECT_TRUE(store().entries().empty());
    EXPECT_NE(logged().find("every key of the store"), std::string::npos);
    // Erasing also picks the scene that follows the loading scene.
    EXPECT_EQ(_menu::scena_po_medziscene, "chyba");
    EXPECT_EQ(_menu::levelka, 1);
    EXPECT_EQ(_menu::hrana_levelka, 0);
    EXPECT_EQ(_menu::pole_score, std::vector<int>(32, 0));
    EXPECT_EQ(_menu::pole_hviezdy, std::vector<int>(32, 0));
    // The next menu start writes the fresh progress, not the old one.
    m->prve_nacitanie();
    EXPECT_EQ(store().get_string("zubrin_pole_score"), kNuly);
    // And it stays erased for the next run of the program.
    restart_program();
    // A key other than the progress ones: it shows that the erase itself reached the disk, as the
    // fresh save would not have removed it.
    EXPECT_FALSE(engine::store().has_key("bleeding"));
    EXPECT_EQ(engine::store().get_string("zubrin_pole_hviezdy"), kNuly);
}
