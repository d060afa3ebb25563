// Stores that write from their own thread: FlushSoon hands the text over, Flush and the
// destructor wait for it, and failures are reported and retried without losing a change.
#include <gtest/gtest.h>

#include <string>

#include "StoreFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/persist/JsonFile.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PreferenceStore;
using Engine::SaveStore;
using PersistTesting::ReadAll;
using PersistTesting::WriteAll;

class BackgroundWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Engine::Threads::Available) GTEST_SKIP() << "this build has no threads: its stores always write in line";
    }
    Testing::TempFolder _folder;
    fs::path _file = _folder.Path() / "save.json";
};

TEST_F(BackgroundWritesTest, FlushWaitsForTheNewestChange) {
    SaveStore store(_file);
    store.SetBackgroundWrites(true);
    ASSERT_TRUE(store.BackgroundWrites());
    // Many changes handed over one after another: whatever the thread skips, the last one lands.
    for (int i = 1; i <= 300; ++i) {
        store.SaveInt("coins", i);
        store.SaveBool("odd", i % 2 == 1);
        EXPECT_TRUE(store.FlushSoon());
    }
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    SaveStore reopened(_file);
    EXPECT_EQ(reopened.LoadInt("coins", 0), 300);
    EXPECT_FALSE(reopened.LoadBool("odd", true));
    EXPECT_EQ(reopened.Values(), store.Values());
}

TEST_F(BackgroundWritesTest, ClosingTheStoreWritesWhatWasNotHandedOver) {
    {
        PreferenceStore prefs(_folder.Path() / "prefs.json");
        prefs.SetBackgroundWrites(true);
        prefs.SetString("language", "de");
        prefs.FlushSoon();
        prefs.SetString("language", "fr");  // changed after the hand-over, never flushed
    }
    EXPECT_EQ(PreferenceStore(_folder.Path() / "prefs.json").GetString("language", ""), "fr");

    // Turning background writes off writes everything too.
    SaveStore store(_file);
    store.SetBackgroundWrites(true);
    store.SaveInt("level", 2);
    store.FlushSoon();
    store.SaveInt("level", 3);
    store.SetBackgroundWrites(false);
    EXPECT_FALSE(store.BackgroundWrites());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(SaveStore(_file).LoadInt("level", 0), 3);
}

TEST_F(BackgroundWritesTest, FailedWriteIsReportedOnceAndRetriedUntilItLands) {
    const fs::path folder = _folder.Path() / "saves";
    const fs::path file = folder / "save.json";
    SaveStore store(file);
    store.SetBackgroundWrites(true);
    WriteAll(folder, "a file where the folder should be");  // every write now fails

    LogCapture log;
    store.SaveInt("coins", 9);
    store.FlushSoon();
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    for (int i = 0; i < 5; ++i) {
        store.FlushSoon();  // handed again each time, failing each time
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_FALSE(store.FlushSoon()) << "the failure shows until a write lands";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_EQ(store.LoadInt("coins", 0), 9);  // nothing lost in memory

    fs::remove(folder);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(log.Contains("written again"));
    EXPECT_TRUE(store.FlushSoon());
    EXPECT_EQ(SaveStore(file).LoadInt("coins", 0), 9);
}

TEST_F(BackgroundWritesTest, CrashBeforeRenameLeavesTheLastCompleteFile) {
    SaveStore store(_file);
    store.SetBackgroundWrites(true);
    store.SaveInt("level", 3);
    ASSERT_TRUE(store.Flush());
    const std::string complete = ReadAll(_file);
    {
        Engine::JsonFile::SetBeforeRenameHookForTests([](const fs::path&) { return false; });
        LogCapture log;
        store.SaveInt("level", 4);
        store.FlushSoon();
        const bool written = store.Flush();
        Engine::JsonFile::SetBeforeRenameHookForTests({});
        EXPECT_FALSE(written);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_EQ(ReadAll(_file), complete);
    EXPECT_EQ(SaveStore(_file).LoadInt("level", 0), 3);  // and the left temp file is not read
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(SaveStore(_file).LoadInt("level", 0), 4);
}

TEST_F(BackgroundWritesTest, StoresThatMustNotWriteStartNoThread) {
    LogCapture log;
    SaveStore inMemory{fs::path{}};
    inMemory.SetBackgroundWrites(true);
    EXPECT_FALSE(inMemory.BackgroundWrites());
    SaveStore cannotMoveDamage("/proc/version");  // damaged and cannot be kept aside
    cannotMoveDamage.SetBackgroundWrites(true);
    EXPECT_FALSE(cannotMoveDamage.BackgroundWrites());
    cannotMoveDamage.SaveInt("coins", 1);
    EXPECT_FALSE(cannotMoveDamage.FlushSoon());
    EXPECT_FALSE(cannotMoveDamage.Flush());
}

// Asking for background writes on a build without threads keeps the store writing in line: every
// change still lands, and nothing waits on a thread that never started.
TEST(BackgroundWrites, WithoutThreadsTheStoreWritesInLine) {
    Testing::TempFolder folder;
    const fs::path file = folder.Path() / "save.json";
    SaveStore store(file);
    store.SetBackgroundWrites(true);
    EXPECT_EQ(store.BackgroundWrites(), Engine::Threads::Available);
    store.SaveInt("Level", 3);
    EXPECT_TRUE(store.FlushSoon());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(SaveStore(file).LoadInt("Level", 0), 3);
}

}  // namespace
