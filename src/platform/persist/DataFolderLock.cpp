/*
 * Claims a folder through a non-blocking flock on a file inside it, then writes this process's id
 * there. The lock lives on the open descriptor, so _fd stays open while the state is Held and is
 * closed on the other outcomes. Acquire releases first, so a repeated call gives up the earlier
 * lock before trying again.
 */
#include "platform/persist/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

// Reading one byte less than the buffer holds keeps the text zero-terminated for strtol. An empty
// or non-numeric file gives 0.
long ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}

}  // namespace

DataFolderLock::State DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    _holder = 0;
    _problem.clear();
    const std::filesystem::path file = folder / FileName;
    // No O_TRUNC here: it would wipe the holder's id before we know whether the lock is ours.
    // O_CLOEXEC keeps an exec'd child from inheriting the descriptor and with it the lock.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        _problem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return _state = State::Unavailable;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            _holder = ReadHolder(_fd);
            ::close(_fd);
            _fd = -1;
            return _state = State::HeldElsewhere;
        }
        _problem = "cannot lock " + file.string() + ": " + std::strerror(error);
        ::close(_fd);
        _fd = -1;
        return _state = State::Unavailable;
    }
    // Ours: the file names the holder for a second copy's message.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(_fd, 0) != 0 || ::pwrite(_fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the message of a second copy lacks the number.
    }
    return _state = State::Held;
}

// Can be called repeatedly. The file stays on disk, and _holder and _problem keep their values
// until the next Acquire.
void DataFolderLock::Release() {
    if (_fd >= 0) {
        ::flock(_fd, LOCK_UN);
        ::close(_fd);
        _fd = -1;
    }
    _state = State::Unlocked;
}

}  // namespace Engine
