#pragma once
// fsync, where there is a disk to wait for. The browser build's files live in memory, and the page
// copies the data folder to the browser's storage itself (web/index.html); its fsync would try to
// pause the program for that copy, which the game's frame loop cannot do there.
#include <unistd.h>

namespace Engine::Persist {

// 0 on success, else -1 with errno set, as fsync.
inline int SyncToDisk(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return 0;
#else
    return ::fsync(fd);
#endif
}

}  // namespace Engine::Persist
