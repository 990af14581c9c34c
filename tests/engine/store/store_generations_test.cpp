// Damage from outside the game (a disk, a copy, a tool) loses at most one
// generation: the store file itself is cut, overwritten with random bytes or
// cut at every byte boundary, and the newest intact generation is what loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/test_util.hpp"
#include "engine/core/log.hpp"
#include "engine/store/key_value_store.hpp"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// A folder whose store has two generations: "generation" 1 in
// rexdays.store.prev, 2 in rexdays.store.
struct TwoGenerations {
    testutil::TempDir dir;
    std::string data = dir.file("data");
    std::string current = dir.file("data/rexdays.store");
    std::string previous = current + ".prev";
    std::string first, second;  // the two files' bytes

    TwoGenerations() {
        KeyValueStore s(data);
        s.set_int("generation", 1);
        s.set_string("zubrin_pole_hviezdy", "AQMAAAA=");
        s.commit();
        first = testutil::read_file(current);
        s.set_int("generation", 2);
        s.commit();
        second = testutil::read_file(current);
    }

    // The files whose names start with `name` + ".damaged-".
    size_t aside(const std::string& name) const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().rfind(name + ".damaged-", 0) == 0) ++n;
        return n;
    }
};

struct Opened {
    int generation;  // 0: nothing loaded
    size_t keys;
    std::string said;
};

Opened open(const std::string& data) {
    engine::log::capture(true);
    KeyValueStore s(data);
    Opened o{s.get_int("generation"), s.entries().size(), engine::log::captured()};
    engine::log::capture(false);
    return o;
}

std::string random_bytes(std::mt19937& rng, size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = char(rng() & 0xFF);
    return s;
}

}  // namespace

TEST(StoreGenerations, EveryCommitKeepsTheOneBeforeItUnchanged) {
    TwoGenerations g;
    EXPECT_EQ(testutil::read_file(g.previous), g.first) << "the previous generation is the old file, byte for byte";
    {
        KeyValueStore s(g.data);
        s.set_int("generation", 3);
        ASSERT_TRUE(s.commit());
    }
    EXPECT_EQ(testutil::read_file(g.previous), g.second);
    EXPECT_EQ(open(g.data).generation, 3);
    // A store written before there was a previous generation loads as it is.
    fs::remove(g.previous);
    Opened o = open(g.data);
    EXPECT_EQ(o.generation, 3);
    EXPECT_TRUE(o.said.empty()) << o.said;
}

TEST(StoreGenerations, ADamagedStoreFileGivesWayToThePreviousGeneration) {
    std::mt19937 rng(20270103);
    struct Case {
        const char* what;
        std::string current;   // what the store file is damaged into ("-" removes it)
        std::string previous;  // likewise for the previous generation ("" leaves it good)
        int loads;             // the generation that must load
        const char* said;      // in the log ("" = nothing logged)
    };
    TwoGenerations probe;
    const std::string half = probe.second.substr(0, probe.second.size() / 2);
    const Case cases[] = {
        {"intact", probe.second, "", 2, ""},
        {"truncated", half, "", 1, "loaded the previous save"},
        {"emptied", std::string(), "", 1, "too short"},
        {"random bytes", random_bytes(rng, probe.second.size()), "", 1, "not a store file"},
        {"random bytes behind the header", "RXKV" + random_bytes(rng, 60), "", 1, "checksum mismatch"},
        {"one byte more", probe.second + "x", "", 1, "checksum mismatch"},
        {"the previous generation damaged", probe.second, random_bytes(rng, 40), 2, ""},
        {"missing after an interrupted commit", "-", "", 1, ""},
        {"both damaged", half, random_bytes(rng, 40), 0, "starting with no saved values"},
        {"missing, the previous damaged", "-", half, 0, "starting with no saved values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoGenerations g;
        if (c.current == "-") fs::remove(g.current);
        else g.dir.write("data/rexdays.store", c.current);
        if (!c.previous.empty()) g.dir.write("data/rexdays.store.prev", c.previous);
        Opened o = open(g.data);
        EXPECT_EQ(o.generation, c.loads);
        EXPECT_EQ(o.keys, c.loads ? 2u : 0u) << "a whole generation or nothing";
        if (*c.said) {
            EXPECT_NE(o.said.find(c.said), std::string::npos) << o.said;
        } else {
            EXPECT_TRUE(o.said.empty()) << o.said;
        }
        const bool current_damaged = c.current != "-" && c.current != probe.second;
        // The damaged files are kept, byte for byte, out of the way.
        EXPECT_EQ(g.aside("rexdays.store"), current_damaged ? 1u : 0u);
        EXPECT_EQ(g.aside("rexdays.store.prev"), !c.previous.empty() && c.loads != 2 ? 1u : 0u);
        if (current_damaged) {
            EXPECT_NE(o.said.find(g.current), std::string::npos) << o.said;
        }
        // Whatever loaded, the game saves on and the next run reads it.
        {
            KeyValueStore s(g.data);
            s.set_int("generation", 7);
            EXPECT_TRUE(s.commit());
            EXPECT_EQ(s.saving(), KeyValueStore::Saving::yes);
        }
        EXPECT_EQ(open(g.data).generation, 7);
    }
}

TEST(StoreGenerations, AStoreCutAtEveryByteLoadsThePreviousGeneration) {
    TwoGenerations g;
    for (size_t n = 0; n < g.second.size(); ++n) {
        SCOPED_TRACE("the store cut to " + std::to_string(n) + " bytes");
        fs::remove_all(g.data);
        g.dir.write("data/rexdays.store", g.second.substr(0, n));
        g.dir.write("data/rexdays.store.prev", g.first);
        Opened o = open(g.data);
        ASSERT_EQ(o.generation, 1) << o.said;
        ASSERT_EQ(o.keys, 2u);
        ASSERT_NE(o.said.find("loaded the previous save"), std::string::npos) << o.said;
        // Both cut: nothing loads and nothing crashes.
        fs::remove_all(g.data);
        g.dir.write("data/rexdays.store", g.second.substr(0, n));
        g.dir.write("data/rexdays.store.prev", g.first.substr(0, n * g.first.size() / g.second.size()));
        o = open(g.data);
        ASSERT_EQ(o.keys, 0u) << o.said;
        ASSERT_NE(o.said.find("starting with no saved values"), std::string::npos) << o.said;
    }
}

namespace {

// Two generations kept in memory, as a platform without files keeps them; a
// test can damage either and make writes fail.
class MemoryFiles : public engine::StoreFiles {
public:
    std::optional<std::string> generation[2];
    bool writes_fail = false;
    int moved_aside = 0;

    bool claim(std::string&) override { return true; }
    void discard_unfinished() override {}
    Read read(Generation g, std::vector<uint8_t>& out, std::string&) override {
        const auto& b = generation[int(g)];
        if (!b) return Read::missing;
        out.assign(b->begin(), b->end());
        return Read::ok;
    }
    bool write(const std::vector<uint8_t>& bytes, std::string& why) override {
        if (writes_fail) {
            why = "the storage is full";
            return false;
        }
        if (generation[0]) generation[1] = generation[0];
        generation[0] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    std::optional<std::string> move_aside(Generation g, std::string&) override {
        generation[int(g)].reset();
        ++moved_aside;
        return "damaged-" + std::to_string(moved_aside);
    }
    std::string name(Generation g) const override { return g == Generation::current ? "current" : "previous"; }
};

}  // namespace

TEST(StoreGenerations, TheSameRulesHoldOnAnotherFileLayer) {
    auto files = std::make_unique<MemoryFiles>();
    MemoryFiles& m = *files;
    KeyValueStore s(std::move(files));
    EXPECT_TRUE(s.entries().empty()) << "nothing stored yet";
    s.set_int("generation", 1);
    ASSERT_TRUE(s.commit());
    s.set_int("generation", 2);
    ASSERT_TRUE(s.commit());
    ASSERT_TRUE(m.generation[1].has_value());
    // A failing write is never reported as done, and the values wait for the next one.
    m.writes_fail = true;
    s.set_int("generation", 3);
    engine::log::capture(true);
    EXPECT_FALSE(s.commit());
    std::string said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_NE(said.find("the storage is full"), std::string::npos) << said;
    EXPECT_EQ(s.saving(), KeyValueStore::Saving::failing);
    EXPECT_TRUE(s.dirty());
    m.writes_fail = false;
    EXPECT_TRUE(s.commit());
    EXPECT_EQ(s.saving(), KeyValueStore::Saving::yes);
    // Damage the current generation: the one before it loads.
    (*m.generation[0])[5] ^= 0x40;
    auto again = std::make_unique<MemoryFiles>(m);
    MemoryFiles& n = *again;
    engine::log::capture(true);
    KeyValueStore reopened(std::move(again));
    said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_EQ(reopened.get_int("generation"), 2);
    EXPECT_EQ(n.moved_aside, m.moved_aside + 1);
    EXPECT_NE(said.find("loaded the previous save from previous"), std::string::npos) << said;
}
