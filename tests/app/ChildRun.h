#pragma once
// Runs the game program as a child process for the front-end tests: output captured, a timeout,
// and a hook that may act on the child (send it a signal) as its output arrives.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace Testing {

using Clock = std::chrono::steady_clock;

struct ChildRun {
    int ExitCode = -1;   // -1: killed or timed out
    std::string Output;  // stdout and stderr together
    double Seconds = 0.0;
};

// Starts the game with `args` and the environment changed by `env` ("NAME=value" sets, "NAME"
// unsets). `onOutput` sees the output so far and may act on the child (send it a signal); it
// returns true once it has done so. Everything ends within `timeoutSeconds`.
template <class OnOutput>
inline ChildRun Start(const std::vector<std::string>& args, const std::vector<std::string>& env, double timeoutSeconds,
                      OnOutput onOutput) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const auto began = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);        // unless `env` says otherwise
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver's allocations at exit are not ours
        for (const std::string& e : env) {
            const size_t eq = e.find('=');
            if (eq == std::string::npos) {
                unsetenv(e.c_str());
            } else {
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
        }
        std::vector<char*> argv;
        std::string program = ARCADE_EXECUTABLE;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    ChildRun run;
    bool acted = false;
    bool timedOut = false;
    for (;;) {
        const double left = timeoutSeconds - std::chrono::duration<double>(Clock::now() - began).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the child closed its output: it is ending
        run.Output.append(buffer, static_cast<size_t>(n));
        if (!acted) acted = onOutput(pid, run.Output);
    }
    close(pipeFds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    run.Seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (!timedOut && WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
    return run;
}

inline ChildRun Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                      double timeoutSeconds = 120.0) {
    return Start(args, env, timeoutSeconds, [](pid_t, const std::string&) { return true; });
}

}  // namespace Testing
