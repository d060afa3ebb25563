// Quit requests by signal: taken up by the loop between frames, and honoured even while one step
// takes long (the process ends once the grace is over), or at once on a second request.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "QuitSignals.h"

namespace {

// A short grace keeps the cases quick; the game's own is longer.
constexpr unsigned TestGraceSeconds = 1;

// Runs `body` in a child process with the quit handlers installed; its exit status, or -1.
int InChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        Arcade::InstallQuitSignals(TestGraceSeconds);
        body();
        _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Sleeps through signals for `seconds` (a long step that never looks at the quit request).
void LongStep(unsigned seconds) {
    timespec left{static_cast<time_t>(seconds), 0};
    while (nanosleep(&left, &left) != 0) {}
}

TEST(QuitSignals, ARequestNotTakenUpEndsTheProcessOnceTheGraceIsOver) {
    // Before, a first frame of minutes ignored SIGTERM all along.
    EXPECT_EQ(InChild([] {
                  raise(SIGTERM);
                  LongStep(TestGraceSeconds + 30);
              }),
              128 + SIGTERM);
}

TEST(QuitSignals, ARequestTakenUpByTheLoopLetsItEndInItsOwnTime) {
    EXPECT_EQ(InChild([] {
                  raise(SIGINT);
                  if (!Arcade::QuitSignalled()) _exit(3);
                  LongStep(TestGraceSeconds + 1);  // writing the stores, say
              }),
              0);
}

TEST(QuitSignals, ASecondRequestEndsTheProcessAtOnce) {
    EXPECT_EQ(InChild([] {
                  raise(SIGTERM);
                  if (!Arcade::QuitSignalled()) _exit(3);
                  raise(SIGINT);
                  LongStep(60);
              }),
              128 + SIGINT);
}

}  // namespace
