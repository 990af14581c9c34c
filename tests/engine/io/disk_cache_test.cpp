// The per-user cache: entries come back whole or not at all, a damaged one is
// thrown away, a shelf stays under its cap, and writers may race.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "common/test_util.hpp"
#include "engine/core/project.hpp"
#include "engine/io/disk_cache.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_cache.hpp"

namespace fs = std::filesystem;
namespace cache = engine::disk_cache;

namespace {

// Points the cache at a folder of the test's own for as long as it lives.
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CACHE_HOME");
        // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
        saved_ = old ? old : "";
        setenv("XDG_CACHE_HOME", dir_.file("xdg").c_str(), 1);
        cache::set_enabled(true);
    }
    void TearDown() override {
        setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
        // Switches the cache on again even if a test stopped early while it was off.
        cache::set_enabled(true);
    }
    std::vector<fs::path> files(const std::string& shelf) {
        std::vector<fs::path> out;
        std::error_code ec;
        // With the error code, a shelf that has no folder yet gives an empty list instead of
        // throwing. The order of the files is unspecified.
        for (auto& e : fs::directory_iterator(fs::path(cache::folder()) / shelf, ec)) out.push_back(e.path());
        return out;
    }
    testutil::TempDir dir_;
    std::string saved_;
};

}  // namespace

TEST_F(CacheTest, TheFolderFollowsXdgCacheHomeAndThenHome) {
    EXPECT_EQ(cache::folder(), dir_.file("xdg") + "/rexdays");
    // The fixture looks after XDG_CACHE_HOME only, so HOME is saved and put back within this test.
    const char* home = std::getenv("HOME");
    std::string saved_home = home ? home : "";
    setenv("XDG_CACHE_HOME", "", 1);
    setenv("HOME", dir_.file("home").c_str(), 1);
    EXPECT_EQ(cache::folder(), dir_.file("home") + "/.cache/rexdays");
    // A folder given on the command line (--cache-dir) wins, until cleared.
    cache::set_folder(dir_.file("given"));
    // A given folder is used exactly as it stands, without the subfolder that is added to the
    // environment's paths.
    EXPECT_EQ(cache::folder(), dir_.file("given"));
    cache::set_folder("");
    EXPECT_EQ(cache::folder(), dir_.file("home") + "/.cache/rexdays");
    setenv("HOME", saved_home.c_str(), 1);
}

// Rasterised sprites come back from the cache pixel for pixel; another
// density or a changed file is another entry.
TEST_F(CacheTest, RasterisedSpritesComeBackPixelForPixel) {
    const std::string saved_assets = engine::assets_dir();
    dir_.write("assets/sprites/dot.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'><circle cx='50' cy='30' r='25' "
               "fill='#d04020' stroke='#202020' stroke-width='6'/></svg>");
    engine::set_assets_dir(dir_.file("assets"));
    // Without this, find_sprite could hand back a sprite already held in memory instead of loading
    // the one just written.
    engine::clear_sprite_cache();
    auto s = engine::find_sprite("dot");
    ASSERT_TRUE(s->ok);
    engine::RasterPixels made, again, other;
    // Fills the cache for the disk-only call that follows.
    ASSERT_TRUE(engine::sprite_pixels(*s, 64, 2, made));
    ASSERT_TRUE(engine::sprite_pixels(*s, 64, 2, again, true));  // from the disk alone
    EXPECT_EQ(again.w, made.w);
    EXPECT_EQ(again.src_h, made.src_h);
    EXPECT_EQ(again.px, made.px);
    // Only the density differs from the call that succeeded, so it must be part of what identifies
    // an entry.
    EXPECT_FALSE(engine::sprite_pixels(*s, 96, 2, other, true));
    dir_.write("assets/sprites/dot.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'><rect width='100' height='60' "
               "fill='#2040d0'/></svg>");
    // The sprite is not looked up again, so the miss shows that the entry depends on the file's
    // present state, not just on its name and size.
    EXPECT_FALSE(engine::sprite_pixels(*s, 64, 2, other, true));
    engine::set_assets_dir(saved_assets);
    engine::clear_sprite_cache();
}

TEST_F(CacheTest, WhatIsWrittenIsReadBackUnderItsKeyOnly) {
    std::string bytes(100000, '\0');
    // i * 7 alone repeats every 256 bytes; i / 300 shifts the pattern as it goes, so a lost or
    // misplaced block shows. The first byte is zero, which would also expose a payload handled as
    // a C string.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 300);
    ASSERT_TRUE(cache::write("sounds", "the key", bytes));
    auto back = cache::read("sounds", "the key");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
    EXPECT_FALSE(cache::read("sounds", "another key"));
    EXPECT_FALSE(cache::read("sprites", "the key")) << "shelves are apart";
    ASSERT_TRUE(cache::write("sounds", "empty", ""));
    // The fallback "x" tells a stored empty entry from a missing one, which would otherwise
    // compare equal.
    EXPECT_EQ(cache::read("sounds", "empty").value_or("x"), "");
}

TEST_F(CacheTest, ADamagedEntryReadsAsMissingAndIsRemoved) {
    const std::string bytes(5000, 'a');
    struct Case {
        const char* what;
        // A std::function rather than a plain function pointer, because the last case captures the
        // payload and the fixture.
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 100); }},
        {"cut to nothing", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"one byte flipped in the payload", [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(2000);
             // Every payload byte is 'a', so a 'b' is sure to change it, while the file's length
             // stays right.
             f.put('b');
         }},
        {"grown by a byte", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << 'x'; }},
        {"another key's entry in its place", [&](const fs::path& p) {
             // This file is intact in itself; only its key is wrong. A check of length and
             // contents alone would accept it.
             ASSERT_TRUE(cache::write("other", "other key", bytes));
             fs::copy_file(files("other").at(0), p, fs::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(cache::write("sounds", "k", bytes)) << c.what;
        // Exactly one file means the case before left nothing behind, so files("sounds")[0] is the
        // entry just written.
        ASSERT_EQ(files("sounds").size(), 1u);
        c.damage(files("sounds")[0]);
        EXPECT_FALSE(cache::read("sounds", "k")) << c.what;
        // Must follow the read, which is what removes the file.
        EXPECT_TRUE(files("sounds").empty()) << c.what << ": the damaged file is gone";
    }
}

TEST_F(CacheTest, OffItReadsAndWritesNothing) {
    ASSERT_TRUE(cache::write("sounds", "k", "before"));
    cache::set_enabled(false);
    EXPECT_EQ(cache::folder(), "");
    // The entry is still on disk, so this shows that reads are blocked, not that the data is gone.
    EXPECT_FALSE(cache::read("sounds", "k"));
    EXPECT_FALSE(cache::write("sounds", "k2", "during"));
    cache::set_enabled(true);
    // Asked with the cache on again: a miss now proves that the refused write left nothing on
    // disk.
    EXPECT_FALSE(cache::read("sounds", "k2"));
    EXPECT_EQ(cache::read("sounds", "k").value_or(""), "before");
}

TEST_F(CacheTest, AShelfKeepsUnderItsCapByDroppingWhatWasUsedLongestAgo) {
    const std::string bytes(10000, 'z');
    // Three payloads take 30000 bytes and leave 5000 for overhead; a fourth makes 40000 and forces
    // something out.
    const uint64_t cap = 35000;  // room for three entries
    for (const char* k : {"a", "b", "c"}) ASSERT_TRUE(cache::write("sounds", k, bytes, cap));
    // Make the order of use plain to the file system's clock: a oldest, then b, then c.
    auto age = [&](const char* k, int seconds_ago) {
        for (auto& p : files("sounds"))
            if (p.filename().string() == cache::hex_digest(k) + ".bin")
                fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
    };
    age("a", 30), age("b", 20), age("c", 10);
    // Reading must renew the entry's time. Otherwise a, at 30 seconds, would still be the oldest
    // and would be dropped in place of b, at 20.
    ASSERT_TRUE(cache::read("sounds", "a"));  // a used again: now the newest
    // This write takes the shelf over its cap; after the read above, the order from oldest is b,
    // c, a, d.
    ASSERT_TRUE(cache::write("sounds", "d", bytes, cap));
    EXPECT_TRUE(cache::read("sounds", "a"));
    EXPECT_FALSE(cache::read("sounds", "b")) << "the one used longest ago goes";
    EXPECT_TRUE(cache::read("sounds", "c"));
    EXPECT_TRUE(cache::read("sounds", "d"));
    // One entry larger than the whole cap is still kept (until the next write).
    ASSERT_TRUE(cache::write("sounds", "huge", std::string(50000, 'h'), cap));
    EXPECT_TRUE(cache::read("sounds", "huge"));
}

TEST_F(CacheTest, WritersAndReadersOfOneKeyMayRace) {
    std::string bytes(300000, '\0');
    // The shift by 9 alters the pattern from one 512-byte block to the next: byte 0 is 0, but byte
    // 512 is 1. Blocks in the wrong place therefore don't go unnoticed.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i ^ (i >> 9));
    std::atomic<int> torn{0}, whole{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Each thread alternates between writing and reading, and odd and even threads are
                // out of step, so both kinds of call overlap. A miss counts as neither torn nor
                // whole.
                if ((t + i) % 2) {
                    EXPECT_TRUE(cache::write("sounds", "shared", bytes));
                } else if (auto got = cache::read("sounds", "shared")) {
                    (*got == bytes ? whole : torn)++;
                }
            }
        });
    for (auto& t : threads) t.join();
    // All writers store the same bytes, so any successful read that differs has seen a partly
    // written entry.
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(cache::read("sounds", "shared").value_or(""), bytes);
    // rfind from position 0 can match only at the start of the name, so this checks that no
    // temporary file outlived the race.
    for (auto& p : files("sounds")) EXPECT_EQ(p.filename().string().rfind(".tmp-", 0), std::string::npos) << p;
}
