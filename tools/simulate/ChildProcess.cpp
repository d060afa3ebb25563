/*
 * Starts programs with posix_spawn and learns how they ended through waitpid. StartChild hands
 * back a process id, the caller keeps such ids in a list, and WaitForAny takes one out of that
 * list per call; RunChild joins the two for a single child. A failed start is told through
 * `problem` and a negative id.
 */
#include "simulate/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace Tools {

std::string ChildExit::Describe() const {
    if (Signal != 0) return "killed by signal " + std::to_string(Signal);
    return "exit code " + std::to_string(Code);
}

int StartChild(const std::vector<std::string>& argv, bool searchPath, bool quiet, std::string& problem) {
    if (argv.empty()) {
        problem = "no program to start";
        return -1;
    }
#ifdef __EMSCRIPTEN__
    // The browser build's system layer starts no processes.
    static_cast<void>(searchPath);
    static_cast<void>(quiet);
    problem = "could not start " + argv[0] + ": the browser build starts no processes";
    return -1;
#else
    // These pointers lead into argv's own strings, which outlive the call; the closing null ends
    // the list for posix_spawn.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = searchPath ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                              : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawn returns its error number instead of setting errno, so rc is what strerror
        // gets.
        problem = "could not start " + argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
#endif
}

ChildExit WaitForAny(std::vector<int>& pids) {
    ChildExit out;
    while (!pids.empty()) {
        int status = 0;
        // Takes whichever child of this process ends first, so one outside `pids` is reaped here
        // too and its status dropped.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            // Nothing left to wait for: the children are gone without a status.
            out.Pid = pids.back();
            pids.pop_back();
            return out;
        }
        const auto it = std::find(pids.begin(), pids.end(), pid);
        if (it == pids.end()) continue;  // not one of ours
        pids.erase(it);
        out.Pid = pid;
        if (WIFEXITED(status)) out.Code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) out.Signal = WTERMSIG(status);
        return out;
    }
    return out;
}

ChildExit RunChild(const std::vector<std::string>& argv, bool searchPath, bool quiet, std::string& problem) {
    const int pid = StartChild(argv, searchPath, quiet, problem);
    // Nothing was started: the default result has Code -1, so Ok() is false.
    if (pid < 0) return {};
    std::vector<int> pids{pid};
    return WaitForAny(pids);
}

std::string OwnExecutable() {
    // Reads Linux's /proc link; when that fails the result is an empty string.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace Tools
