// When a run cannot save: a second run on the same data dir (a second window,
// a second process) opens the store read-only and never writes it, and a
// store on a read-only or full disk says so, keeps its values and never
// reports a failed commit as done.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/test_util.hpp"
#include "engine/store/store_test_util.hpp"
#include "engine/core/log.hpp"
#include "engine/store/key_value_store.hpp"

using engine::KeyValueStore;
using Saving = engine::KeyValueStore::Saving;
using storetest::Holder;
using storetest::Tmpfs;
namespace fs = std::filesystem;

TEST(StoreRuns, ASecondRunReadsButNeverWritesTheFirstRunsStore) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    Holder first(data);
    ASSERT_EQ(first.say("set zubrin_levelka 3"), "ok");
    ASSERT_EQ(first.say("commit"), "saved");
    ASSERT_EQ(first.say("saving"), "yes");
    {
        Holder second(data);
        EXPECT_EQ(second.say("get zubrin_levelka"), "3") << "the second run sees the first one's progress";
        EXPECT_EQ(second.say("saving"), "read_only");
        // The first run moves on while the second one is open...
        ASSERT_EQ(first.say("set zubrin_levelka 4"), "ok");
        ASSERT_EQ(first.say("commit"), "saved");
        // ...and the second one, holding the old progress, cannot write it over.
        EXPECT_EQ(second.say("set zubrin_levelka 1"), "ok");
        EXPECT_EQ(second.say("commit"), "not saved");
        EXPECT_EQ(second.finish(), 0);
    }
    EXPECT_EQ(KeyValueStore(data).get_int("zubrin_levelka"), 4) << "the first run's change survived";
    // The first run still saves after the second one has gone.
    ASSERT_EQ(first.say("set zubrin_levelka 5"), "ok");
    EXPECT_EQ(first.say("commit"), "saved");
    EXPECT_EQ(first.finish(), 0);
    // Once the first run has gone, the next run holds the store.
    Holder next(data);
    EXPECT_EQ(next.say("get zubrin_levelka"), "5");
    EXPECT_EQ(next.say("saving"), "yes");
}

TEST(StoreRuns, AReadOnlyStoreLeavesEveryFileAsItIs) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    KeyValueStore holder(data);
    holder.set_int("generation", 1);
    ASSERT_TRUE(holder.commit());
    // Even a damaged file and a leftover temporary one stay where they are:
    // they may be the holder's commit in progress.
    dir.write("data/rexdays.store", "junk");
    dir.write("data/rexdays.store.tmp", "a commit in progress");
    engine::log::capture(true);
    KeyValueStore second(data);
    second.set_int("generation", 2);
    EXPECT_FALSE(second.commit());
    const std::string said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_EQ(second.saving(), Saving::read_only);
    EXPECT_TRUE(second.dirty()) << "nothing was saved";
    EXPECT_NE(said.find("another run of the game holds"), std::string::npos) << said;
    EXPECT_EQ(testutil::read_file(dir.file("data/rexdays.store")), "junk");
    EXPECT_EQ(testutil::read_file(dir.file("data/rexdays.store.tmp")), "a commit in progress");
    size_t files = 0;
    for (auto& e : fs::directory_iterator(data)) files += e.path().filename() != "rexdays.lock";
    EXPECT_EQ(files, 2u) << "the store and the temporary file, nothing more";
}

TEST(StoreRuns, AFullDiskFailsTheCommitKeepsTheValuesAndSavesOnceThereIsRoom) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    Tmpfs disk(data);
    MOUNT_OR_SKIP(disk);
    KeyValueStore s(data);
    s.set_int("zubrin_levelka", 2);
    ASSERT_TRUE(s.commit());
    // Fill the disk to the last byte.
    ASSERT_TRUE(disk.fill("filler"));
    s.set_int("zubrin_levelka", 3);
    s.set_string("zubrin_pole_score", std::string(9000, 'A'));
    engine::log::capture(true);
    EXPECT_FALSE(s.commit()) << "a commit that did not reach the disk is never reported as done";
    const std::string said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_NE(said.find("cannot save"), std::string::npos) << said;
    EXPECT_EQ(s.saving(), Saving::failing);
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.get_int("zubrin_levelka"), 3) << "the run plays on with its values";
    EXPECT_EQ(KeyValueStore(data).get_int("zubrin_levelka"), 2) << "the last save is intact";
    EXPECT_FALSE(fs::exists(dir.file("data/rexdays.store.tmp")));
    fs::remove(dir.file("data/filler"));
    EXPECT_TRUE(s.commit());
    EXPECT_EQ(s.saving(), Saving::yes);
    EXPECT_EQ(KeyValueStore(data).get_int("zubrin_levelka"), 3);
}

TEST(StoreRuns, AReadOnlyDiskFailsEveryCommitAndKeepsTheLastSave) {
    testutil::TempDir dir;
    const std::string data = dir.file("data");
    Tmpfs disk(data);
    MOUNT_OR_SKIP(disk);
    {
        KeyValueStore s(data);
        s.set_int("zubrin_levelka", 2);
        ASSERT_TRUE(s.commit());
    }
    ASSERT_TRUE(disk.remount_read_only()) << std::strerror(errno);
    engine::log::capture(true);
    KeyValueStore s(data);
    EXPECT_EQ(s.get_int("zubrin_levelka"), 2);
    EXPECT_EQ(s.saving(), Saving::yes) << "nothing has failed yet";
    s.set_int("zubrin_levelka", 3);
    EXPECT_FALSE(s.commit());
    EXPECT_FALSE(s.commit()) << "and again";
    const std::string said = engine::log::captured();
    engine::log::capture(false);
    EXPECT_NE(said.find("Read-only file system"), std::string::npos) << said;
    EXPECT_EQ(s.saving(), Saving::failing);
    EXPECT_EQ(s.get_int("zubrin_levelka"), 3);
    EXPECT_EQ(KeyValueStore(data).get_int("zubrin_levelka"), 2);
}
