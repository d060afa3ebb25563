/*
 * Finds the data folder by trying each source in turn, and creates it only on request. Resolve
 * works the path out afresh on each call, so a changed override or environment shows up at the
 * next call. Ensure builds on Resolve and reports trouble through the log and an empty path, which
 * callers must check for. The override is one process-wide value without a lock, so set it before
 * other threads resolve.
 */
#include "platform/persist/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so the override can be set even during another
// file's static initialisation.
fs::path& OverrideStorage() {
    static fs::path folder;
    return folder;
}

// The variable's value, or empty when unset or empty.
fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

fs::path HomeFolder() {
    if (fs::path home = FromEnvironment("HOME"); !home.empty()) return home;
    // sysconf returns -1 when it has no figure to give, hence the fallback size.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        // pw_dir points into the local buffer, so it is copied into a path before the buffer goes
        // away.
        return fs::path(found->pw_dir);
    }
    return {};
}

// A relative folder is taken from the current directory at the time of the call. Normalising is
// purely textual: "/a/b/../c" becomes "/a/c" without looking at symlinks.
fs::path MakeAbsolute(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal();
}

}  // namespace

void DataFolder::SetOverride(fs::path folder) { OverrideStorage() = std::move(folder); }

const fs::path& DataFolder::Override() { return OverrideStorage(); }

fs::path DataFolder::Resolve() {
    if (!OverrideStorage().empty()) return MakeAbsolute(OverrideStorage());
    if (fs::path folder = FromEnvironment(EnvironmentVariable); !folder.empty()) return MakeAbsolute(folder);
    if (fs::path xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        return (xdg / FolderName).lexically_normal();
    }
    if (fs::path home = HomeFolder(); !home.empty()) {
        return MakeAbsolute(home / ".local" / "share" / FolderName);
    }
    return {};
}

fs::path DataFolder::Ensure() {
    const fs::path folder = Resolve();
    if (folder.empty()) {
        Log::Error("No data folder: no override, no " + std::string(EnvironmentVariable) +
                   ", XDG_DATA_HOME or home folder");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // is_directory reports through the same ec, so the message below shows the system's error if
    // there is one and the fixed text otherwise.
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("Cannot use data folder '" + folder.string() +
                   "': " + (ec ? ec.message() : std::string("it exists but is not a folder")));
        return {};
    }
    return folder;
}

}  // namespace Engine
