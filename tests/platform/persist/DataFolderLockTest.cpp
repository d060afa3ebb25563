// The data folder's lock: one holder at a time, the holder named to the others, and a lock that
// goes with its holder, however that holder ends (a kill included).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/persist/DataFolderLock.h"
#include "support/BrowserBuild.h"
#include "support/TestWorld.h"

using Engine::DataFolderLock;

namespace {

// Two lock objects inside one process shut each other out just as two processes would, so the id
// named to the refused one is this process's own.
TEST(DataFolderLock, OneHolderAtATimeAndTheOthersKnowWho) {
    ARCADE_SKIP_IN_BROWSER_BUILD("its file locks do nothing (a page has no other process to lock against)");
    Testing::TempFolder folder;
    DataFolderLock first, second;
    ASSERT_EQ(first.Acquire(folder.Path()), DataFolderLock::State::Held) << first.Problem();
    EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::State::HeldElsewhere);
    EXPECT_EQ(second.HolderProcess(), static_cast<long>(::getpid()));
    first.Release();
    EXPECT_EQ(second.Acquire(folder.Path()), DataFolderLock::State::Held);
    // With the roles swapped, an object that has released can ask again and is refused like any
    // other.
    EXPECT_EQ(first.Acquire(folder.Path()), DataFolderLock::State::HeldElsewhere);
}

TEST(DataFolderLock, AKilledHolderLeavesNoLockBehind) {
    ARCADE_SKIP_IN_BROWSER_BUILD("no processes to start and kill");
    Testing::TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock held;
        const char ok = held.Acquire(folder.Path()) == DataFolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // The child must not leave this block, or the forked copy would run the rest of the test
        // as well.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    // Waits until the child has tried for the lock, so the parent cannot get in first. With the
    // parent's write end closed, a child that dies early gives 0 here, not an endless wait.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, 'y');
    DataFolderLock mine;
    EXPECT_EQ(mine.Acquire(folder.Path()), DataFolderLock::State::HeldElsewhere);
    EXPECT_EQ(mine.HolderProcess(), static_cast<long>(child));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Asked only after waitpid, when the child is gone and its open files with it.
    EXPECT_EQ(mine.Acquire(folder.Path()), DataFolderLock::State::Held) << "the lock file stays; the lock does not";
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockSaysWhy) {
    Testing::TempFolder folder;
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder.Path() / "missing"), DataFolderLock::State::Unavailable);
    EXPECT_NE(lock.Problem().find("missing"), std::string::npos) << lock.Problem();
}

}  // namespace
