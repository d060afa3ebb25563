#pragma once
// A rename that refuses to replace an existing target, in one step where the system has one:
// renameat2 with RENAME_NOREPLACE on Linux (glibc, and Android's C library from API level 30).
// Elsewhere (the browser's file system) it answers ENOSYS and the caller falls back to a hard
// link or a check before a plain rename.
#include <cerrno>
#include <cstdio>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && (!defined(__ANDROID__) || __ANDROID_API__ >= 30)
#include <fcntl.h>
#define ENGINE_HAS_RENAME_NOREPLACE 1
#else
#define ENGINE_HAS_RENAME_NOREPLACE 0
#endif

namespace Engine::Persist {

// 0 on success, else an errno value (EEXIST when the target exists, ENOSYS or EINVAL when the
// system or file system cannot do it).
inline int RenameNoReplaceAtOnce(const char* from, const char* to) {
#if ENGINE_HAS_RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
#else
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

}  // namespace Engine::Persist
