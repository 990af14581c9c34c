// The disk cache: entries read back as written, a damaged or foreign file
// reads as missing (and is gone afterwards), writers racing on one key leave
// a whole entry, the cap drops the oldest entries, an empty folder turns the
// cache off; and rasterised sprites come back from it pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "common/engine_fixture.hpp"
#include "common/test_util.hpp"
#include "engine/core/project.hpp"
#include "engine/io/cache_file.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_cache.hpp"

namespace fs = std::filesystem;
namespace cf = engine::cache_file;

namespace {

// Gives each test a cache folder inside its own temporary directory. The cache's folder and cap
// are process-wide settings, so SetUp and TearDown must bracket every change a test makes to them.
// The helpers build payloads and find an entry's file on disk, so a test can damage or age it
// behind the cache's back.
class CacheFile : public ::testing::Test {
public:
    void SetUp() override {
        saved_ = cf::cache_dir();
        cf::set_cache_dir(dir.file("cache"));
    }
    void TearDown() override {
        // TheCapDropsTheOldestEntries shrinks the cap to a few kilobytes; 256 MiB is put back here
        // so later tests don't lose entries.
        cf::set_cache_cap(256ull << 20);
        cf::set_cache_dir(saved_);
    }
    std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
        std::vector<uint8_t> v(n);
        // The sum wraps at 256, and v[0] is the seed itself. Seed 3 gives 3, 10, 17 and so on.
        for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7);
        return v;
    }
    // Must match the cache's own file naming: the key as 16 hex digits, so key 7 is
    // 0000000000000007.bin. The shelf is fixed to "test".
    std::string entry(uint64_t key) {
        char name[32];
        std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
        return dir.file("cache/test/" + std::string(name));
    }
    testutil::TempDir dir;
    std::string saved_;
};

}  // namespace

TEST_F(CacheFile, ReadsBackWhatWasWrittenAndNothingElse) {
    auto data = bytes(10000, 3);
    ASSERT_TRUE(cf::write("test", 42, data.data(), data.size()));
    std::vector<uint8_t> out;
    ASSERT_TRUE(cf::read("test", 42, out));
    EXPECT_EQ(out, data);
    EXPECT_FALSE(cf::read("test", 43, out));
    EXPECT_FALSE(cf::read("other", 42, out));
    // No temporary file stays behind.
    int files = 0;
    // A file with any other extension counts as 100, so one entry plus one leftover makes 101 and
    // fails the check below.
    for (auto& e : fs::directory_iterator(dir.file("cache/test"))) files += e.path().extension() == ".bin" ? 1 : 100;
    EXPECT_EQ(files, 1);
}

TEST_F(CacheFile, DamagedEntriesReadAsMissingAndAreRemoved) {
    auto data = bytes(4096, 9);
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"a flipped byte", [](const std::string& p) {
             // Opening for both reading and writing keeps the rest of the file; opening for output
             // alone would truncate it.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(100);
             f.put(char(0x5a));
         }},
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 10); }},
        {"trailing bytes", [](const std::string& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "xx"; }},
        {"someone else's file", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "not a cache entry"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew each round, since the read in the round before should have removed the
        // file.
        ASSERT_TRUE(cf::write("test", 7, data.data(), data.size()));
        c.damage(entry(7));
        std::vector<uint8_t> out;
        EXPECT_FALSE(cf::read("test", 7, out));
        // Checked after the read, because it is the failed read that deletes the file.
        EXPECT_FALSE(fs::exists(entry(7)));
    }
}

TEST_F(CacheFile, WritersRacingOnOneKeyLeaveAWholeEntry) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([this, t] {
            auto data = bytes(200000, uint8_t(t));
            // All eight threads write the same key and length but different bytes, so a mixture of
            // two writers can be told from a whole entry.
            for (int i = 0; i < 5; ++i) cf::write("test", 1, data.data(), data.size());
        });
    std::vector<uint8_t> out;
    // A miss is fine here, as no writer may have finished yet; a read that succeeds must have the
    // full length.
    for (int i = 0; i < 50; ++i)
        if (cf::read("test", 1, out)) {
            EXPECT_EQ(out.size(), 200000u);
        }
    for (auto& w : writers) w.join();
    ASSERT_TRUE(cf::read("test", 1, out));
    // Any writer may have won. The first byte is its seed, which is enough to rebuild all 200000
    // bytes it should have written.
    EXPECT_EQ(out, bytes(200000, out[0]));
}

TEST_F(CacheFile, TheCapDropsTheOldestEntries) {
    // Room for three entries of 1000 bytes with up to 100 bytes of overhead each; four payloads
    // alone are 4000 bytes, over the 3300 allowed.
    cf::set_cache_cap(3 * 1100);
    auto data = bytes(1000, 1);
    for (uint64_t k = 1; k <= 5; ++k) {
        ASSERT_TRUE(cf::write("test", k, data.data(), data.size()));
        // Sets ages outright rather than relying on clock resolution: key 1 is 9 hours old, key 5
        // is 5. It is done after each write so that the next one already sees the right order.
        fs::last_write_time(entry(k), fs::file_time_type::clock::now() - std::chrono::hours(10 - k));
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(cf::read("test", 1, out));
    EXPECT_FALSE(cf::read("test", 2, out));
    EXPECT_TRUE(cf::read("test", 4, out));
    EXPECT_TRUE(cf::read("test", 5, out));
}

TEST_F(CacheFile, AnEmptyFolderTurnsTheCacheOff) {
    cf::set_cache_dir("");
    auto data = bytes(100, 1);
    EXPECT_FALSE(cf::enabled());
    EXPECT_FALSE(cf::write("test", 1, data.data(), data.size()));
    std::vector<uint8_t> out;
    EXPECT_FALSE(cf::read("test", 1, out));
}

TEST_F(CacheFile, RasterisedSpritesComeBackPixelForPixel) {
    // TearDown restores only the cache's settings, so this test puts the assets folder back
    // itself.
    const std::string saved_assets = engine::assets_dir();
    dir.write("assets/sprites/dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'><circle cx='50' cy='30' r='25' "
              "fill='#d04020' stroke='#202020' stroke-width='6'/></svg>");
    engine::set_assets_dir(dir.file("assets"));
    engine::clear_sprite_cache();
    auto s = engine::find_sprite("dot");
    ASSERT_TRUE(s->ok);
    engine::RasterPixels made, again, other;
    // Has to come first: this call rasterises the sprite and leaves the entry that the disk-only
    // call reads.
    ASSERT_TRUE(engine::sprite_pixels(*s, 64, 2, made));
    ASSERT_TRUE(engine::sprite_pixels(*s, 64, 2, again, true));  // from the disk alone
    EXPECT_EQ(again.w, made.w);
    EXPECT_EQ(again.src_h, made.src_h);
    EXPECT_EQ(again.px, made.px);
    // Another density, or a changed file, is another entry.
    EXPECT_FALSE(engine::sprite_pixels(*s, 96, 2, other, true));
    dir.write("assets/sprites/dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'><rect width='100' height='60' "
              "fill='#2040d0'/></svg>");
    // The same sprite object and sizes succeeded above, so only the changed file can make this
    // miss.
    EXPECT_FALSE(engine::sprite_pixels(*s, 64, 2, other, true));
    engine::set_assets_dir(saved_assets);
    engine::clear_sprite_cache();
}
