/*
 * Tests a store of int, double and bool values that keeps game progress in one JSON file. Opening
 * a store reads the file once into memory; saves and deletes then change the memory and mark the
 * store dirty, and a flush, auto-flush or the destructor writes it out. The tests check the file
 * by opening a second store on the same path. Much of the rest concerns failure: a damaged file is
 * moved aside and left alone, a failed write keeps the old file and the pending change, and a
 * retry can then succeed.
 */
#include "platform/persist/SaveStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/JsonFile.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SaveStore;
using PersistTesting::Key;
using PersistTesting::ReadAll;
using PersistTesting::WriteAll;

// The last group matches the number added when two files are kept in the same second, as in "-2".
// Temp files and the save file itself do not match, so the result counts kept files alone.
std::vector<fs::path> KeptAside(const fs::path& folder) {
    static const std::regex pattern(R"(save\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
    }
    return found;
}

class SaveStoreTest : public ::testing::Test {
protected:
    Testing::TempFolder _folder;
    fs::path _file = _folder.Path() / "save.json";
};

TEST_F(SaveStoreTest, ValuesSurviveReopen) {
    // 5e9 has no fraction but does not fit in 32 bits, so it must not pass through an int. The
    // others test the digits, the sign of zero and both ends of the range.
    const double doubles[] = {12.5,
                              5e9,
                              0.1,
                              1.0 / 3.0,
                              1e300,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min() / 3.0,  // a denormal with many digits
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::min()};
    const int32_t ints[] = {0, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    {
        SaveStore store(_file);
        for (std::size_t i = 0; i < std::size(doubles); ++i) store.SaveDouble(Key('d', i), doubles[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.SaveInt(Key('i', i), ints[i]);
        store.SaveBool("on", true);
        store.SaveBool("off", false);
        store.SaveInt("", 7);                              // the empty key is a key like any other
        store.SaveInt("caf\xC3\xA9 \xF0\x9F\x8E\xAE", 8);  // so is UTF-8
        ASSERT_TRUE(store.Flush());
    }
    LogCapture log;
    SaveStore reopened(_file);
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        const double loaded = reopened.LoadDouble(Key('d', i), 99.0);
        // Compared as bits, since -0.0 equals 0.0 as a number.
        EXPECT_EQ(Engine::BitCast<uint64_t>(loaded), Engine::BitCast<uint64_t>(doubles[i]))
            << "expected " << doubles[i] << ", got " << loaded;
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.LoadInt(Key('i', i), 99), ints[i]);
    EXPECT_TRUE(reopened.LoadBool("on", false));
    EXPECT_FALSE(reopened.LoadBool("off", true));
    EXPECT_EQ(reopened.LoadInt("", 0), 7);
    EXPECT_EQ(reopened.LoadInt("caf\xC3\xA9 \xF0\x9F\x8E\xAE", 0), 8);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, AbsentOrOtherTypeGivesFallback) {
    SaveStore store(_file);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.LoadInt("coins", -5), -5);
    EXPECT_EQ(store.LoadDouble("coins", 2.5), 2.5);
    EXPECT_TRUE(store.LoadBool("coins", true));

    store.SaveInt("coins", 10);
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_EQ(store.LoadDouble("coins", 2.5), 2.5);  // an int is not read as a double
    // Nor is an int read as a bool: 10 does not count as true.
    EXPECT_FALSE(store.LoadBool("coins", false));
}

TEST_F(SaveStoreTest, SavingAnotherTypeReplacesTheValue) {
    {
        SaveStore store(_file);
        store.SaveInt("best", 10);
        // The int must go when the double comes in. If both stayed, the key would be in two
        // sections of the file, and the next open would reject the whole file as damaged.
        store.SaveDouble("best", 10.5);
        EXPECT_EQ(store.LoadInt("best", -1), -1);
        EXPECT_EQ(store.LoadDouble("best", -1.0), 10.5);
    }
    SaveStore reopened(_file);
    EXPECT_EQ(reopened.LoadInt("best", -1), -1);
    EXPECT_EQ(reopened.LoadDouble("best", -1.0), 10.5);
}

TEST_F(SaveStoreTest, DeletesSurviveReopen) {
    {
        SaveStore store(_file);
        store.SaveInt("a", 1);
        store.SaveBool("b", true);
        store.SaveDouble("c", 3.0);
        // Puts all three values on disk, so the delete that follows has to remove something
        // already saved and not just a pending change. The delete itself is written when the scope
        // ends.
        store.Flush();
        store.DeleteKey("a");
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        SaveStore store(_file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
    }
    // Opened a third time to show that DeleteAll reached the file too, including "c", which was
    // not deleted by name.
    SaveStore store(_file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(SaveStoreTest, NonFiniteDoubleIsRefusedAndOldValueKept) {
    SaveStore store(_file);
    store.SaveDouble("speed", 4.0);
    // Without this flush the store would still be dirty from the first save, and the check in the
    // loop could not tell whether a refused value had marked it.
    ASSERT_TRUE(store.Flush());
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double value : refused) {
        // A new capture on each pass, so the count is two for each value: one for the existing key
        // and one for the new key.
        LogCapture log;
        EXPECT_FALSE(store.SaveDouble("speed", value));
        EXPECT_FALSE(store.SaveDouble("fresh", value));
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << value;
        EXPECT_TRUE(log.Contains("'speed'")) << value;
        EXPECT_EQ(store.LoadDouble("speed", 0.0), 4.0);
        EXPECT_FALSE(store.HasKey("fresh"));
        EXPECT_FALSE(store.IsDirty());
    }
}

TEST_F(SaveStoreTest, NothingReachesTheFileBeforeFlush) {
    SaveStore store(_file);
    store.SaveInt("coins", 3);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(fs::exists(_file));
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());

    // Reads the file when it is built, so it sees just what the flush wrote and nothing of the
    // first store's memory.
    SaveStore other(_file);
    EXPECT_EQ(other.LoadInt("coins", 0), 3);
}

TEST_F(SaveStoreTest, FlushWritesNothingWhenNotDirty) {
    {
        SaveStore store(_file);
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(fs::exists(_file));  // an untouched store creates no file
    }
    EXPECT_FALSE(fs::exists(_file));  // nor does closing it

    SaveStore store(_file);
    store.SaveInt("coins", 3);
    ASSERT_TRUE(store.Flush());
    fs::remove(_file);  // any write from here on would bring the file back
    EXPECT_TRUE(store.Flush());
    store.SaveInt("coins", 3);  // the same value again is not a change
    store.DeleteKey("absent");
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(_file));

    store.SaveDouble("zero", 0.0);
    // Clears the dirty mark left by the 0.0, so that the mark below can come only from the -0.0. A
    // comparison with == would call the two equal and drop the change.
    store.Flush();
    store.SaveDouble("zero", -0.0);  // equal as numbers, but a different value to keep
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(SaveStoreTest, AutoFlushWritesEverySave) {
    SaveStore store(_file);
    store.SaveInt("pending", 1);
    store.SetAutoFlush(true);  // writes what was pending
    // A temporary store opened for one question reads the file afresh, while the first store is
    // still open.
    EXPECT_EQ(SaveStore(_file).LoadInt("pending", 0), 1);

    store.SaveBool("tutorial-done", true);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(SaveStore(_file).LoadBool("tutorial-done", false));
    // Deletes are flushed at once as well, not just saves.
    store.DeleteKey("pending");
    EXPECT_FALSE(SaveStore(_file).HasKey("pending"));
}

TEST_F(SaveStoreTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason;  // fragment of the logged reason
    };
    // Each row breaks one rule, and the whole file is refused even where part of it is sound: the
    // last row has a good int and a good bool, yet neither is loaded. 2147483648 and -2147483649
    // are one step outside the int32 range. 1e400 is above the largest double, about 1.8e308, so
    // it fails in the parser, before the store's own checks. The garbage row gives its length, 11,
    // to keep the NUL and the byte after it.
    const Case cases[] = {
        {"truncated", R"({"version":1,"int":{"coins":4)", "not valid JSON"},
        {"empty file", "", "not valid JSON"},
        {"garbage bytes", std::string("\x01\x02garbage\x00\x7F", 11), "not valid JSON"},
        {"invalid UTF-8", "{\"version\":1,\"bool\":{\"caf\xE9\":true}}", "not valid UTF-8"},
        {"top level is an array", R"([1,2,3])", "top level is not an object"},
        {"no version", R"({"int":{"coins":4}})", "no \"version\""},
        {"newer version", R"({"version":2,"int":{"coins":4}})", "version 2 is not supported"},
        {"section is not an object", R"({"version":1,"int":[4]})", "\"int\" is not an object"},
        {"section this store does not have", R"({"version":1,"string":{"name":"x"}})", "unexpected section"},
        {"string where an int belongs", R"({"version":1,"int":{"coins":"many"}})", "'coins' in \"int\""},
        {"fraction where an int belongs", R"({"version":1,"int":{"coins":4.5}})", "'coins' in \"int\""},
        {"int above int32", R"({"version":1,"int":{"coins":2147483648}})", "32-bit integer"},
        {"int below int32", R"({"version":1,"int":{"coins":-2147483649}})", "32-bit integer"},
        {"number where a bool belongs", R"({"version":1,"bool":{"coins":1}})", "true or false"},
        {"double too large for JSON", R"({"version":1,"double":{"coins":1e400}})", "not valid JSON"},
        {"null where a double belongs", R"({"version":1,"double":{"coins":null}})", "finite number"},
        {"key in two sections", R"({"version":1,"int":{"coins":4},"bool":{"coins":true}})", "in both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TempFolder folder;
        const fs::path file = folder.Path() / "save.json";
        WriteAll(file, c.Bytes);

        LogCapture log;
        SaveStore store(file);
        EXPECT_FALSE(store.HasKey("coins"));
        // One damaged file makes one log line, which has to carry the reason, the path and the new
        // name together; the checks below all look in that line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.Reason)) << log.Lines()[0].Message;
        EXPECT_TRUE(log.Contains(file.string())) << log.Lines()[0].Message;

        const auto kept = KeptAside(folder.Path());
        // Stops the test on failure, because the kept file is indexed from here on.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(log.Contains(kept[0].filename().string())) << log.Lines()[0].Message;
        EXPECT_EQ(ReadAll(kept[0]), c.Bytes);
        EXPECT_FALSE(fs::exists(file));

        // The store works from scratch and leaves the kept file alone.
        store.SaveInt("coins", 1);
        // Writing is allowed again because the move freed the name; the new file replaces nothing.
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(SaveStore(file).LoadInt("coins", 0), 1);
        EXPECT_EQ(ReadAll(kept[0]), c.Bytes);
        // Still the one line from opening: neither the save nor the second store found anything to
        // complain about.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(SaveStoreTest, DamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    // /proc entries read fine but cannot be renamed, which stands in for any failed move.
    LogCapture log;
    // Its text is not JSON, so the store takes it for a damaged save and tries to move it.
    SaveStore store("/proc/version");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("could not keep it aside"));
    store.SaveInt("coins", 1);
    EXPECT_EQ(store.LoadInt("coins", 0), 1);  // the session goes on in memory
    // The damaged file is still at the path and is the only copy, so a write would destroy it. The
    // flush reports failure instead.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Lines().size(), 1u);  // no write was even tried
}

// Removes the crash hook however the test ends.
struct CrashBeforeRename {
    CrashBeforeRename() {
        // Returning false stops each write after the temp file is complete and before it takes the
        // target's name.
        Engine::JsonFile::SetBeforeRenameHookForTests([](const fs::path&) { return false; });
    }
    ~CrashBeforeRename() { Engine::JsonFile::SetBeforeRenameHookForTests({}); }
};

TEST_F(SaveStoreTest, CrashDuringFlushLeavesLastCompleteFile) {
    SaveStore store(_file);
    store.SaveInt("level", 3);
    ASSERT_TRUE(store.Flush());
    {
        CrashBeforeRename crash;
        LogCapture log;
        store.SaveInt("level", 4);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The dirty mark must outlast a failed write; it is what makes the later flush try again
        // without a new save.
        EXPECT_TRUE(store.IsDirty());  // the change is not lost, only not written yet
    }
    LogCapture log;
    // The file still holds 3 while the first store holds 4 in memory.
    EXPECT_EQ(SaveStore(_file).LoadInt("level", 0), 3);
    EXPECT_TRUE(log.Lines().empty());  // the stale temp file is not mistaken for damage

    // The hook is gone by now, so this same pending change goes through.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(SaveStore(_file).LoadInt("level", 0), 4);
}

TEST_F(SaveStoreTest, StaleTempFileIsIgnored) {
    WriteAll(_file, R"({"version":1,"int":{"level":3}})");
    // Looks like the remains of an interrupted write, cut off in mid-key. Had the store read it,
    // the log would show a damaged file.
    WriteAll(_folder.Path() / "save.json.tmp-Ab12Cd", R"({"version":1,"int":{"lev)");
    LogCapture log;
    SaveStore store(_file);
    EXPECT_EQ(store.LoadInt("level", 0), 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, FailedWriteIsLoggedOnceAndRetried) {
    const fs::path folder = _folder.Path() / "saves";
    const fs::path file = folder / "save.json";
    // Opened while nothing is there, so it starts as an empty store with a missing file; the
    // obstacle comes afterwards and affects the writes.
    SaveStore store(file);
    WriteAll(folder, "a file where the folder should be");  // every write now fails

    LogCapture log;
    store.SaveInt("coins", 9);
    EXPECT_FALSE(store.Flush());
    // A changed value and a second failure, but no second log line: a store that is flushed often
    // would otherwise fill the log with the same error.
    store.SaveInt("coins", 10);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));

    // With the obstacle gone, the flush makes the folder and writes the latest value, 10; the 9
    // from the first attempt was replaced in memory.
    fs::remove(folder);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SaveStore(file).LoadInt("coins", 0), 10);
}

TEST(SaveStoreDefaultFile, IsSaveJsonInTheDataFolder) {
    Testing::TempFolder folder;
    // The "data" folder does not exist yet, so it has to be made by the time the store writes.
    Engine::DataFolder::SetOverride(folder.Path() / "data");
    {
        SaveStore store;
        EXPECT_EQ(store.File(), folder.Path() / "data" / "save.json");
        store.SaveInt("coins", 1);
    }
    Engine::DataFolder::SetOverride({});
    // Opened by its full path after the override is cleared. Finding the 1 shows that the
    // destructor wrote to the data folder, as no flush was called.
    EXPECT_EQ(SaveStore(folder.Path() / "data" / "save.json").LoadInt("coins", 0), 1);
}

}  // namespace
