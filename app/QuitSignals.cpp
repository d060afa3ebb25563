#include "QuitSignals.h"

#include <csignal>

namespace Arcade {

namespace {

volatile std::sig_atomic_t g_quit = 0;

extern "C" void OnQuitSignal(int) { g_quit = 1; }

void InstallFor(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;  // NOLINT
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallQuitSignals() {
    InstallFor(SIGINT);
    InstallFor(SIGTERM);
}

bool QuitSignalled() { return g_quit != 0; }

}  // namespace Arcade
