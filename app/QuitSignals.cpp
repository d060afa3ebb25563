/*
 * Turns the first SIGINT or SIGTERM into a flag the main loop polls, and starts an alarm that ends
 * the process if no poll comes in time. The first poll after the request cancels the alarm.
 */
#include "QuitSignals.h"

#include <unistd.h>

#include <csignal>

namespace Arcade {

namespace {

volatile std::sig_atomic_t g_quit = 0;       // the signal that asked, or 0
volatile std::sig_atomic_t g_takenUp = 0;    // the loop has seen the request
unsigned g_graceSeconds = QuitGraceSeconds;  // set before the handlers are installed

// Only async-signal-safe calls below (write, _exit, alarm).
void Say(const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    const ssize_t ignored = ::write(2, text, n);
    (void)ignored;
}

// Exits with 128 plus the signal number, the shell's convention: 130 for SIGINT.
extern "C" void OnQuitSignal(int signal) {
    if (g_quit != 0) {
        Say("A second quit request: ending at once\n");
        ::_exit(128 + signal);
    }
    g_quit = signal;
    ::alarm(g_graceSeconds);
}

extern "C" void OnQuitGraceOver(int) {
    if (g_takenUp != 0 || g_quit == 0) return;
    Say("The quit request was not taken up in time (a long step is running): ending now\n");
    ::_exit(128 + g_quit);
}

void InstallFor(int signal, void (*handler)(int)) {
    struct sigaction current {};
    // A signal that is already handled or ignored is left as it is.
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;  // NOLINT
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallQuitSignals(unsigned graceSeconds) {
    // A grace of 0 sets no alarm, since alarm(0) only cancels.
    g_graceSeconds = graceSeconds;
    InstallFor(SIGINT, &OnQuitSignal);
    InstallFor(SIGTERM, &OnQuitSignal);
    InstallFor(SIGALRM, &OnQuitGraceOver);
}

bool QuitSignalled() {
    if (g_quit == 0) return false;
    if (g_takenUp == 0) {
        // Set before the cancel, so an alarm firing in between finds the request taken up and
        // returns.
        g_takenUp = 1;
        ::alarm(0);
    }
    return true;
}

}  // namespace Arcade
