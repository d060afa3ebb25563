#pragma once
// Child processes started from an argument vector (never through a shell: paths and values from
// the command line stay single arguments whatever they hold), and waited for.
#include <string>
#include <vector>

namespace Tools {

struct ChildExit {
    int Pid = -1;
    int Code = -1;   // exit code, or -1 when it did not exit by itself
    int Signal = 0;  // the signal that ended it, 0 when none
    bool Ok() const { return Code == 0; }
    // "exit code 3", "killed by signal 11"
    std::string Describe() const;
};

// Starts `argv[0]` (a path; searched on PATH when `searchPath`) with `argv`, its standard output
// discarded when `quiet`. The child's process id, or -1 with `problem` set.
int StartChild(const std::vector<std::string>& argv, bool searchPath, bool quiet, std::string& problem);
// Waits for one of `pids` to end (removing it from the list).
ChildExit WaitForAny(std::vector<int>& pids);
// Starts and waits for one child.
ChildExit RunChild(const std::vector<std::string>& argv, bool searchPath, bool quiet, std::string& problem);
// This program's own executable (for starting copies of it).
std::string OwnExecutable();

}  // namespace Tools
