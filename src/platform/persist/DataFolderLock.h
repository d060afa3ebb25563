#pragma once
// An exclusive lock on a data folder, taken by the copy of the game that uses the folder, so that
// two copies never write over each other's progress. The lock is a lock held on the file "lock"
// in the folder (which also names the holder's process id); the system releases it when the
// holder ends, killed included, so a stale file never blocks a later start.
//
// Where the system cannot lock (a file system without locks, a folder that cannot be written) the
// lock says so and the game runs as before: one copy is the common case, and refusing to play
// there would punish it for nothing.
#include <filesystem>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    static constexpr const char* FileName = "lock";

    enum class State {
        Unlocked,       // not tried yet, or released
        Held,           // this process holds the lock
        HeldElsewhere,  // another process holds it: do not use the folder's stores
        Unavailable,    // locking cannot work here (see Problem()); the folder may be used
    };

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries to take the lock on `folder` without waiting. Held, HeldElsewhere or Unavailable.
    State Acquire(const std::filesystem::path& folder);
    void Release();

    State Current() const { return _state; }
    // The holder's process id for HeldElsewhere (0 when the file does not say), and what failed
    // for Unavailable.
    long HolderProcess() const { return _holder; }
    const std::string& Problem() const { return _problem; }

private:
    int _fd = -1;
    State _state = State::Unlocked;
    long _holder = 0;
    std::string _problem;
};

}  // namespace Engine
