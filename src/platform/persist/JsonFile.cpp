#include "platform/persist/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/assets/ContentFiles.h"
#include "platform/core/Log.h"
#include "platform/persist/RenameNoReplace.h"
#include "platform/persist/SyncToDisk.h"
#include "platform/persist/Utf8.h"

namespace Engine::JsonFile {
namespace {

namespace fs = std::filesystem;

BeforeRenameHook& Hook() {
    static BeforeRenameHook hook;
    return hook;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes a descriptor on every exit path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool Close() {
        const int fd = std::exchange(_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int _fd;
};

// nlohmann's parse messages look like "[json.exception.parse_error.101] parse error at line 1,
// column 8: syntax error ... ; last read: '<raw bytes>'". Keep the readable middle: the raw bytes
// can be long or unprintable.
std::string DescribeParseError(const nlohmann::json::exception& e) {
    std::string text = e.what();
    if (const auto close = text.find("] "); text.rfind("[json.exception.", 0) == 0 && close != std::string::npos) {
        text.erase(0, close + 2);
    }
    if (const auto lastRead = text.find("; last read:"); lastRead != std::string::npos) text.resize(lastRead);
    constexpr std::size_t maxLength = 200;
    if (text.size() > maxLength) text.resize(maxLength);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    return text;
}

std::string TimeStamp(std::time_t when) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) return "00000000-000000";
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames without replacing an existing target. Returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    const int error = Persist::RenameNoReplaceAtOnce(from.c_str(), to.c_str());
    if (error == 0) return 0;
    if (error != EINVAL && error != ENOSYS) return error;
    // The file system does not support RENAME_NOREPLACE: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0) {
        const int linkError = errno;
        if (linkError == EEXIST) return EEXIST;
        // No hard links either (e.g. some FUSE file systems): check, then rename.
        std::error_code ec;
        if (fs::exists(to, ec) || ec) return EEXIST;
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    if (::unlink(from.c_str()) != 0) return errno;
    return 0;
}

bool SyncFolder(const char* folder, std::string& error) {
    FileDescriptor fd(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || Persist::SyncToDisk(fd.Get()) != 0) {
        error = "syncing folder '" + std::string(folder) + "': " + ErrnoText(errno);
        return false;
    }
    return true;
}

WriteResult Failure(const fs::path& file, const std::string& what) {
    return WriteResult{false, "could not write '" + file.string() + "': " + what};
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::time_t when, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp(when);
    // A clash needs several damaged files within one second; 1000 tries is far more than enough.
    for (int counter = 1; counter <= 1000; ++counter) {
        fs::path target = counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
        const int result = RenameNoReplace(file, target);
        if (result == 0) return target;
        if (result != EEXIST) {
            error = ErrnoText(result);
            return {};
        }
    }
    error = "every kept-aside name for this second is taken";
    return {};
}

ReadResult Read(const fs::path& file, const AcceptFn& accept) {
    std::string bytes;
    std::string reason;
    try {
        const FileReadResult read = ReadWholeFile(file, MaxFileSize, bytes);
        switch (read.Status) {
            case FileReadStatus::Missing: return ReadResult{ReadStatus::Missing, {}};
            case FileReadStatus::Denied:
                // Not damaged: the data may be fine. Keep it where it is and never write over it.
                Log::Error("'" + file.string() + "' " + read.Reason +
                           "; it is left in place and will not be written over; started empty");
                return ReadResult{ReadStatus::Unreadable, {}};
            case FileReadStatus::NotRegular:
            case FileReadStatus::TooLarge:
            case FileReadStatus::Failed: reason = read.Reason; break;
            case FileReadStatus::Ok: {
                if (const auto bad = FindInvalidUtf8(bytes); bad != std::string::npos) {
                    reason = "is not valid UTF-8 (byte " + std::to_string(bad) + ")";
                    break;
                }
                nlohmann::json document;
                try {
                    document = nlohmann::json::parse(bytes);
                } catch (const nlohmann::json::exception& e) {
                    reason = "is not valid JSON: " + DescribeParseError(e);
                    break;
                }
                reason = accept(document);
                if (reason.empty()) return ReadResult{ReadStatus::Loaded, {}};
                reason = "has the wrong shape: " + reason;
                break;
            }
        }
    } catch (const std::exception& e) {  // e.g. out of memory on a huge file
        reason = std::string("could not be loaded: ") + e.what();
    }

    std::string moveError;
    ReadResult result{ReadStatus::Damaged, MoveAside(file, std::time(nullptr), moveError)};
    if (!result.KeptAsideAs.empty()) {
        Log::Error("'" + file.string() + "' " + reason + "; kept it aside as '" +
                   result.KeptAsideAs.filename().string() + "' and started empty");
    } else {
        Log::Error("'" + file.string() + "' " + reason + "; could not keep it aside (" + moveError +
                   "), so it is left in place and will not be written over; started empty");
    }
    return result;
}

int RemoveStaleTempFiles(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Exactly the names WriteText makes: the prefix and mkostemp's six characters.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool ours = true;
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            if (!std::isalnum(c)) ours = false;
        }
        std::error_code typeError;
        if (!ours || !it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

WriteResult Write(const fs::path& file, const nlohmann::json& document) {
    try {
        std::string text = document.dump(2);
        text.push_back('\n');
        return AtomicWriter(file).Write(text);
    } catch (const std::exception& e) {  // invalid UTF-8 in a string, out of memory
        return Failure(file, std::string("encoding: ") + e.what());
    }
}

WriteResult WriteAtomically(const fs::path& file, std::string_view text) { return AtomicWriter(file).Write(text); }

AtomicWriter::AtomicWriter(const fs::path& file) : _file(file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    _folder = folder.string();
    _tempPattern = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
    _tempName = _tempPattern;
}

namespace {

// The process's file-creation mask, read once without changing it (umask() can only be read by
// setting it, which would race with other threads creating files); 022 where it cannot be read.
mode_t CreationMask() {
    static const mode_t mask = [] {
        std::string status;
        if (ReadWholeFile("/proc/self/status", 1024 * 1024, status).Ok()) {
            const size_t at = status.find("\nUmask:");
            if (at != std::string::npos) {
                const unsigned long value = std::strtoul(status.c_str() + at + 8, nullptr, 8);
                return static_cast<mode_t>(value & 0777);
            }
        }
        return static_cast<mode_t>(022);
    }();
    return mask;
}

}  // namespace

WriteResult AtomicWriter::Write(std::string_view text) {
    // The folder is made only when missing, so that a steady write does no path work.
    _tempName.replace(0, _tempName.size(), _tempPattern);
    int opened = ::mkostemp(_tempName.data(), O_CLOEXEC);
    if (opened < 0 && errno == ENOENT) {
        std::error_code ec;
        fs::create_directories(_folder, ec);
        if (ec) return Failure(_file, "creating folder '" + _folder + "': " + ec.message());
        _tempName.replace(0, _tempName.size(), _tempPattern);
        opened = ::mkostemp(_tempName.data(), O_CLOEXEC);
    }
    FileDescriptor fd(opened);
    if (!fd.IsOpen()) return Failure(_file, "creating temp file: " + ErrnoText(errno));
    const char* temp = _tempName.c_str();
    auto fail = [&](const std::string& what) {
        fd.Close();
        ::unlink(temp);
        return Failure(_file, what);
    };
    // The temp file is made private (0600); the file it replaces keeps its own mode (a 0644 file
    // stays 0644), and a new file gets the mode any new file gets (0666 less the creation mask).
    struct stat replaced {};
    const mode_t mode = ::stat(_file.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)
                            ? static_cast<mode_t>(replaced.st_mode & 07777)
                            : static_cast<mode_t>(0666 & ~CreationMask());
    if (::fchmod(fd.Get(), mode) != 0) return fail("setting the temp file's mode: " + ErrnoText(errno));

    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd.Get(), text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("writing temp file: " + ErrnoText(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    if (Persist::SyncToDisk(fd.Get()) != 0) return fail("syncing temp file: " + ErrnoText(errno));
    if (!fd.Close()) {
        const int error = errno;
        ::unlink(temp);
        return Failure(_file, "closing temp file: " + ErrnoText(error));
    }
    if (Hook() && !Hook()(fs::path(_tempName))) return Failure(_file, "stopped before rename by the test hook");
    if (::rename(temp, _file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp);
        return Failure(_file, "renaming temp file over it: " + ErrnoText(error));
    }
    std::string syncError;
    if (!SyncFolder(_folder.c_str(), syncError)) return Failure(_file, syncError);
    return WriteResult{true, {}};
}

void SetBeforeRenameHookForTests(BeforeRenameHook hook) { Hook() = std::move(hook); }

}  // namespace Engine::JsonFile
