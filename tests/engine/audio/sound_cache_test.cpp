// Synthesised sounds on the disk cache: rendered once per machine, read back
// the same to the sample, rendered again when the text changes, the cache is
// damaged or it is off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/test_util.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/core/project.hpp"
#include "engine/core/threads.hpp"
#include "engine/io/disk_cache.hpp"

namespace fs = std::filesystem;

namespace {

const char* kBlip = "rexdays-sound 1\nloudness -20\nreverb 0.5 0.2\npart a\n  freq 660\n  length 0.2\n";
const char* kLowBlip = "rexdays-sound 1\nloudness -20\nreverb 0.5 0.2\npart a\n  freq 330\n  length 0.2\n";

// Its own assets folder (one sound, "blip") and its own cache folder.
class SoundCache : public ::testing::Test {
protected:
    void SetUp() override {
        saved_assets_ = engine::assets_dir();
        const char* old = std::getenv("XDG_CACHE_HOME");
        saved_xdg_ = old ? old : "";
        setenv("XDG_CACHE_HOME", dir_.file("xdg").c_str(), 1);
        dir_.write("assets/sounds/blip.sound", kBlip);
        engine::set_assets_dir(dir_.file("assets"));
        engine::clear_sound_cache();
    }
    void TearDown() override {
        engine::disk_cache::set_enabled(true);
        engine::set_assets_dir(saved_assets_);
        setenv("XDG_CACHE_HOME", saved_xdg_.c_str(), 1);
        engine::clear_sound_cache();
    }
    // A fresh run of the program as far as the sounds go: nothing in memory.
    engine::AudioClipPtr load_afresh() {
        engine::clear_sound_cache();
        return engine::load_sound("blip");
    }
    std::vector<fs::path> entries() {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir_.file("xdg") + "/rexdays/sounds", ec)) out.push_back(e.path());
        return out;
    }
    testutil::TempDir dir_;
    std::string saved_assets_, saved_xdg_;
};

}  // namespace

TEST_F(SoundCache, ASoundIsRenderedOnceAndThenReadBackTheSame) {
    const size_t before = engine::sounds_rendered();
    auto first = load_afresh();
    ASSERT_TRUE(first);
    EXPECT_EQ(engine::sounds_rendered(), before + 1);
    ASSERT_EQ(entries().size(), 1u);
    auto again = load_afresh();
    ASSERT_TRUE(again);
    EXPECT_EQ(engine::sounds_rendered(), before + 1) << "the second run reads it from the cache";
    EXPECT_EQ(again->samples, first->samples);
    EXPECT_EQ(again->channels, first->channels);
    EXPECT_EQ(again->name, "blip");
}

TEST_F(SoundCache, AChangedDescriptionIsRenderedAgain) {
    auto high = load_afresh();
    const size_t before = engine::sounds_rendered();
    dir_.write("assets/sounds/blip.sound", kLowBlip);
    auto low = load_afresh();
    EXPECT_EQ(engine::sounds_rendered(), before + 1);
    EXPECT_NE(low->samples, high->samples);
    EXPECT_EQ(entries().size(), 2u) << "each text has an entry of its own";
}

TEST_F(SoundCache, ADamagedEntryIsRenderedAgainNeverPlayed) {
    auto good = load_afresh();
    ASSERT_EQ(entries().size(), 1u);
    {
        std::fstream f(entries()[0], std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(fs::file_size(entries()[0]) / 2));
        f.put('\x7f').put('\x7f').put('\x7f');
    }
    const size_t before = engine::sounds_rendered();
    auto again = load_afresh();
    EXPECT_EQ(engine::sounds_rendered(), before + 1);
    EXPECT_EQ(again->samples, good->samples);
    load_afresh();
    EXPECT_EQ(engine::sounds_rendered(), before + 1) << "the entry was written again, whole";
}

TEST_F(SoundCache, OffEverySoundIsRenderedAndNothingIsWritten) {
    engine::disk_cache::set_enabled(false);
    const size_t before = engine::sounds_rendered();
    load_afresh();
    load_afresh();
    EXPECT_EQ(engine::sounds_rendered(), before + 2);
    EXPECT_TRUE(entries().empty());
}

TEST_F(SoundCache, WithoutThreadsASoundIsMadeWhereItIsAskedFor) {
    engine::set_threads_allowed(false);
    engine::clear_sound_cache();
    engine::render_in_background({"blip"});  // nothing to hand it to
    bool pending = true;
    auto clip = engine::sound_if_ready("blip", &pending);
    engine::set_threads_allowed(true);
    EXPECT_FALSE(pending) << "never left for later";
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->frames(), 0u);
}

// The game's own option: a run with --no-cache leaves the cache folder empty,
// one without fills it, and both play the same.
TEST(SoundCacheGame, NoCacheLeavesTheCacheFolderAlone) {
    testutil::TempDir d;
    auto off = testutil::run_game("--headless --scene _menu --frames 120 --no-cache --audio-out '" + d.file("off.wav") + "'", d);
    ASSERT_EQ(off.exit_code, 0) << off.output;
    EXPECT_FALSE(fs::exists(d.file("cache") + "/rexdays/sounds"));
    auto on = testutil::run_game("--headless --scene _menu --frames 120 --audio-out '" + d.file("on.wav") + "'", d);
    ASSERT_EQ(on.exit_code, 0) << on.output;
    EXPECT_FALSE(fs::is_empty(d.file("cache") + "/rexdays/sounds"));
    auto warm = testutil::run_game("--headless --scene _menu --frames 120 --audio-out '" + d.file("warm.wav") + "'", d);
    ASSERT_EQ(warm.exit_code, 0) << warm.output;
    EXPECT_EQ(testutil::read_file(d.file("off.wav")), testutil::read_file(d.file("on.wav")));
    EXPECT_EQ(testutil::read_file(d.file("on.wav")), testutil::read_file(d.file("warm.wav")));
}

// Where sounds come from changes nothing of a replayed day: the first run
// renders them (cold cache), the second reads them; the state and what is
// heard are the same to the byte.
TEST(SoundCacheGame, AReplayedDayIsTheSameFromAColdOrAWarmCache) {
    testutil::TempDir d;
    const std::string script = std::string(REXDAYS_TEST_SCENES) + "/../replays/level001.txt";
    std::string hash[2], heard[2];
    for (int run = 0; run < 2; ++run) {
        const std::string n = std::to_string(run);
        auto r = testutil::run_game("--headless --scene level001 --input '" + script + "' --frames 600 --dump '" +
                                        d.file("dump" + n + ".json") + "' --audio-out '" + d.file("heard" + n + ".wav") + "'",
                                    d);
        ASSERT_EQ(r.exit_code, 0) << r.output;
        hash[run] = nlohmann::json::parse(testutil::read_file(d.file("dump" + n + ".json")))["state_hash"];
        heard[run] = testutil::read_file(d.file("heard" + n + ".wav"));
    }
    EXPECT_EQ(hash[0], hash[1]);
    EXPECT_EQ(heard[0], heard[1]);
    EXPECT_GT(heard[0].size(), 600u * 800u * 4u);
}
