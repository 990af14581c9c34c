// The key-value store: kinds of values, missing keys, deleting, what survives
// a reopen, damaged files, and the engine committing on pause and quit.
#include <filesystem>
#include <fstream>

#include "common/engine_fixture.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/store/store_system.hpp"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// The name must start with the store file's name plus ".damaged-": rfind with position 0 can match
// only at the start. The iterator throws if the folder does not exist, and it gives no fixed
// order, so callers count the results or take the only one.
std::vector<fs::path> damaged_files(const std::string& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(std::string(KeyValueStore::kFileName) + ".damaged-", 0) == 0)
            out.push_back(e.path());
    return out;
}

// Copies by iterator range, so zero bytes inside the file are kept.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::string s = testutil::read_file(path);
    return {s.begin(), s.end()};
}

}  // namespace

TEST(KeyValueStore, KindsMissingKeysAndFallbacks) {
    KeyValueStore s;
    s.set_int("zubrin_levelka", 7);
    s.set_float("volume", 0.25f);
    s.set_string("zubrin_pole_score", "AQEAAAACAAAA");
    // Each row gives what all three getters must return for one key, so two of the three reads in
    // every stored row ask for the wrong kind and must give 0 or "".
    struct { const char* key; int i; float f; std::string str; } reads[] = {
        {"zubrin_levelka", 7, 0, ""},
        {"volume", 0, 0.25f, ""},
        {"zubrin_pole_score", 0, 0, "AQEAAAACAAAA"},
        {"missing", 0, 0, ""},
    };
    for (auto& r : reads) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(s.get_int(r.key), r.i);
        EXPECT_EQ(s.get_float(r.key), r.f);
        EXPECT_EQ(s.get_string(r.key), r.str);
    }
    // The caller's fallback replaces the built-in zero both for a missing key and for a key of
    // another kind.
    EXPECT_EQ(s.get_int("missing", -80), -80);
    EXPECT_EQ(s.get_int("volume", 5), 5) << "another kind reads as the fallback";
    EXPECT_EQ(s.get_string("zubrin_levelka", "none"), "none");
    // Setting a key replaces its kind too.
    s.set_string("zubrin_levelka", "x");
    EXPECT_EQ(s.get_int("zubrin_levelka"), 0);
    EXPECT_EQ(s.get_string("zubrin_levelka"), "x");
    EXPECT_TRUE(s.has_key("zubrin_levelka"));
    EXPECT_FALSE(s.has_key("missing"));
    EXPECT_TRUE(s.commit()) << "a store in memory commits nothing and never fails";
}

TEST(KeyValueStore, DeleteDeleteAllAndReopenAfterCommit) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    {
        KeyValueStore s(data);
        EXPECT_FALSE(s.dirty());
        s.set_int("zubrin_levelka", 3);
        s.set_int("bleeding", 1);
        s.set_float("f", -1.5f);
        // An empty string is a stored value: has_key must still find it after the reopen, though
        // get_string would give "" for a missing key as well.
        s.set_string("empty", "");
        // The length 4 is spelled out because the literal holds a zero byte; without it the string
        // would end after "a".
        s.set_string("bytes", std::string("a\0\n\xff", 4));
        s.delete_key("bleeding");
        s.delete_key("never there");
        EXPECT_TRUE(s.dirty());
        EXPECT_TRUE(s.commit());
        EXPECT_FALSE(s.dirty());
        s.set_int("uncommitted", 1);  // lost: never committed
    }
    {
        KeyValueStore s(data);
        EXPECT_EQ(s.get_int("zubrin_levelka"), 3);
        EXPECT_FALSE(s.has_key("bleeding"));
        EXPECT_EQ(s.get_float("f"), -1.5f);
        EXPECT_TRUE(s.has_key("empty"));
        EXPECT_EQ(s.get_string("bytes"), std::string("a\0\n\xff", 4));
        EXPECT_FALSE(s.has_key("uncommitted"));
        s.delete_all();
        // The reopen below finds no entries only if this emptied state is committed too;
        // delete_all by itself changes what is in memory.
        EXPECT_TRUE(s.entries().empty());
        EXPECT_TRUE(s.commit());
    }
    KeyValueStore s(data);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_TRUE(damaged_files(data).empty());
    EXPECT_FALSE(fs::exists(s.path() + ".tmp"));
}

TEST(KeyValueStore, TheFileFormatRejectsEveryCutAndEveryFlippedBit) {
    // One entry of each kind, plus an empty key and a negative number, so the cuts and flips below
    // run through all the encodings.
    KeyValueStore::Entries e = {{"a", 1}, {"b", 2.5f}, {"zubrin_pole_hviezdy", std::string("AQAAAAA=")}, {"", -7}};
    const auto bytes = KeyValueStore::encode(e);
    auto back = KeyValueStore::decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, e);
    // Encoding what was decoded gives the same bytes, so the format has one form for a given set
    // of entries.
    EXPECT_EQ(KeyValueStore::encode(*back), bytes);
    // n stops one short of the full size: every proper prefix, including the empty one, must be
    // refused.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(KeyValueStore::decode(std::span(bytes).first(n)).has_value()) << "cut at " << n;
    for (size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            // A fresh copy each time, so exactly one bit differs from the good file; with bit 3,
            // for example, the byte is XORed with 0x08.
            auto flipped = bytes;
            flipped[i] ^= uint8_t(1 << bit);
            EXPECT_FALSE(KeyValueStore::decode(flipped).has_value()) << "byte " << i << " bit " << bit;
        }
    std::string why;
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(KeyValueStore::decode(longer, &why).has_value());
    // /dev/null reads as no bytes at all, which gives the empty input its own reason.
    EXPECT_FALSE(KeyValueStore::decode(file_bytes("/dev/null"), &why).has_value());
    EXPECT_NE(why.find("too short"), std::string::npos) << why;
}

TEST(KeyValueStore, ADamagedOrForeignFileIsMovedAsideAndLogged) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    // The content of the "damaged" row is filled in below, once a real store file exists to spoil.
    struct { const char* what; std::string content; const char* why; } cases[] = {
        {"foreign", "{\"zubrin_levelka\": 3}\n", "not a store file"},
        {"damaged", "", "checksum mismatch"},
        {"empty", "", "too short"},
    };
    {
        KeyValueStore s(data);
        s.set_int("zubrin_levelka", 5);
        s.commit();
    }
    std::string good = testutil::read_file(dir.file("data/rexdays.store"));
    cases[1].content = good;
    // Flips one bit in the middle and keeps the length, so the file still looks like a store and
    // is refused by its checksum, not for being foreign or short.
    cases[1].content[good.size() / 2] ^= 0x20;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files set aside by the previous case; otherwise the count of exactly one
        // below would fail from the second case on.
        fs::remove_all(data);
        dir.write("data/rexdays.store", c.content);
        // The file is read in the constructor, so capturing has to start before the store is made.
        engine::log::capture(true);
        KeyValueStore s(data);
        std::string said = engine::log::captured();
        engine::log::capture(false);
        EXPECT_TRUE(s.entries().empty());
        auto aside = damaged_files(data);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testutil::read_file(aside[0].string()), c.content) << "kept byte for byte";
        EXPECT_FALSE(fs::exists(s.path()));
        EXPECT_NE(said.find(s.path()), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find(aside[0].string()), std::string::npos) << said;
        // The game goes on with defaults and saves afresh.
        s.set_int("zubrin_levelka", 1);
        EXPECT_TRUE(s.commit());
        // Reads through a second store, so the value must come from the disk and not from the
        // memory of s.
        EXPECT_EQ(KeyValueStore(data).get_int("zubrin_levelka"), 1);
    }
    // A second damaged file in the same second does not replace the first.
    dir.write("data/rexdays.store", "junk");
    { KeyValueStore s(data); }
    dir.write("data/rexdays.store", "more junk");
    { KeyValueStore s(data); }
    // Three: the "empty" case, last in the loop, left one in this folder, and "junk" and "more
    // junk" add one each.
    EXPECT_EQ(damaged_files(data).size(), 3u);
}

TEST(KeyValueStore, ACommitThatCannotBeWrittenSaysWhyAndKeepsTheValues) {
    testutil::TempDir dir;
    // A plain file stands where the path needs a folder, so the store's folder cannot be made
    // whatever rights the test runs with.
    dir.write("file", "not a folder");
    engine::log::capture(true);
    KeyValueStore s(dir.file("file/data"));
    s.set_int("a", 1);
    EXPECT_FALSE(s.commit());
    std::string said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_NE(said.find("cannot save " + s.path()), std::string::npos) << said;
    // A failed commit leaves the store dirty, so the change still counts as unsaved and a later
    // commit can try again.
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.get_int("a"), 1);
}

TEST(KeyValueStore, ALeftOverTemporaryFileIsIgnored) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    {
        KeyValueStore s(data);
        s.set_int("generation", 4);
        s.commit();
    }
    // Stands in for a commit cut off before its end: the good store file is beside it, and opening
    // must use that one and remove this.
    dir.write("data/rexdays.store.tmp", "half a commit");
    KeyValueStore s(data);
    EXPECT_EQ(s.get_int("generation"), 4);
    EXPECT_FALSE(fs::exists(s.path() + ".tmp"));
    EXPECT_TRUE(damaged_files(data).empty());
}

class StoreInEngine : public EngineTest {};

TEST_F(StoreInEngine, CommitsOnPauseQuitAndShutdown) {
    const std::string data = dir.file("data");
    // Opens a new store on every call, so it sees what was written and not what the engine holds
    // in memory. A key not yet saved reads as 0.
    auto on_disk = [&](const char* key) { return KeyValueStore(data).get_int(key); };
    engine::store().set_int("zubrin_music_volume", -80);
    EXPECT_EQ(on_disk("zubrin_music_volume"), 0);
    eng->application_pause(false);
    EXPECT_EQ(on_disk("zubrin_music_volume"), 0) << "resuming writes nothing";
    eng->application_pause(true);
    EXPECT_EQ(on_disk("zubrin_music_volume"), -80);
    engine::store().set_int("bleeding", 1);
    eng->application_quit();
    EXPECT_EQ(on_disk("bleeding"), 1);
    // Pause and quit have both been called already, so this deletion can reach the disk only when
    // the engine is destroyed by the reset.
    engine::store().delete_key("bleeding");
    eng.reset();
    EXPECT_FALSE(KeyValueStore(data).has_key("bleeding"));
    // The next run reads what the last one saved.
    engine::EngineConfig cfg;
    // The same folder the first engine used, so the new one loads the -80 saved at the pause,
    // which the two later commits had to carry along.
    cfg.data_dir = data;
    eng = std::make_unique<engine::Engine>(cfg);
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), -80);
    EXPECT_EQ(engine::store().path(), data + "/rexdays.store");
}
