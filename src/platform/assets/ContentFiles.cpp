/*
 * Turns asset paths into real files below one root folder and reads them under a size limit,
 * reporting failure as a status or a readable reason. ContentFolder::Read calls Resolve, which
 * normalises the text, follows links, checks that the result is still inside the root and tests
 * the file. ReadWholeFile then opens that file and repeats the type and size checks.
 * ResolveForWriting shares the path steps but accepts a file that does not exist yet.
 * JsonNestingDepth stands apart and measures bracket depth in a text.
 */
#include "platform/assets/ContentFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

const char* KindOfSpecial(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Reasons are written without a subject, because Resolve and Read put the quoted path in front:
// "a.json" does not exist.
FileReadResult Refused(FileReadStatus status, std::string reason) { return FileReadResult{status, std::move(reason)}; }

FileReadResult TooLarge(std::uintmax_t maxBytes) {
    return Refused(FileReadStatus::TooLarge, "is larger than the " + DescribeByteCount(maxBytes) + " limit");
}

FileReadResult OpenFailure(int error) {
    // ENOTDIR means a file stands where the path needs a folder, so the target cannot exist
    // either.
    if (error == ENOENT || error == ENOTDIR) return Refused(FileReadStatus::Missing, "does not exist");
    if (error == EACCES || error == EPERM) return Refused(FileReadStatus::Denied, "cannot be read: permission denied");
    return Refused(FileReadStatus::Failed, "cannot be opened: " + ErrnoText(error));
}

FileReadResult CheckStat(const struct stat& info, std::uintmax_t maxBytes) {
    if (!S_ISREG(info.st_mode)) {
        return Refused(FileReadStatus::NotRegular,
                       std::string("is not a regular file (") + KindOfSpecial(info.st_mode) + ")");
    }
    // The limit is inclusive: a file of exactly maxBytes passes.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    return FileReadResult{FileReadStatus::Ok, {}};
}

// Whether `inner` is `outer` or below it (both absolute and free of links, "." and "..").
bool IsInside(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components rather than characters, so /data/assets2 is not taken to be
    // inside /data/assets.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

// Uses a larger unit only when it divides evenly, so the text is exact: 2048 gives "2 KiB", 1536
// gives "1536 bytes".
std::string DescribeByteCount(std::uintmax_t bytes) {
    constexpr std::uintmax_t KiB = 1024, MiB = KiB * 1024, GiB = MiB * 1024;
    if (bytes >= GiB && bytes % GiB == 0) return std::to_string(bytes / GiB) + " GiB";
    if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
    if (bytes >= KiB && bytes % KiB == 0) return std::to_string(bytes / KiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// On each failure bytes is left empty, so a caller never gets part of a file.
FileReadResult ReadWholeFile(const fs::path& file, std::uintmax_t maxBytes, std::string& bytes) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return OpenFailure(errno);
    // Closes the descriptor on each way out, including the early returns and exceptions below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Examines the open descriptor rather than the path, so the file checked is the one read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return Refused(FileReadStatus::Failed, "cannot be examined: " + ErrnoText(errno));
    if (FileReadResult checked = CheckStat(info, maxBytes); !checked.Ok()) return checked;
    try {
        // The size only sets the capacity; the loop reads until end of file, since the length can
        // change after fstat.
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n == 0) break;
            if (n < 0) {
                // A signal interrupted the read before any data arrived; trying again loses
                // nothing.
                if (errno == EINTR) continue;
                const int error = errno;
                bytes.clear();
                return Refused(FileReadStatus::Failed, "cannot be read: " + ErrnoText(error));
            }
            bytes.append(buffer.data(), static_cast<std::size_t>(n));
            // Tested after the append, so bytes can exceed the limit by at most one 64 KiB buffer
            // before the read is refused.
            if (bytes.size() > maxBytes) {  // grew while being read
                bytes.clear();
                return TooLarge(maxBytes);
            }
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return Refused(FileReadStatus::Failed, "cannot be read: out of memory");
    }
    return FileReadResult{FileReadStatus::Ok, {}};
}

// Opens the file instead of only examining its path, so missing read permission shows up here as
// Denied.
FileReadResult CheckReadableFile(const fs::path& file, std::uintmax_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return OpenFailure(errno);
    struct stat info {};
    const int statResult = ::fstat(fd, &info);
    // Copied before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (statResult != 0) return Refused(FileReadStatus::Failed, "cannot be examined: " + ErrnoText(error));
    return CheckStat(info, maxBytes);
}

// Counts open brackets outside strings without checking that the kinds match: {"a":[1]} gives 2.
// Counting ends once the depth passes stopAt, so a result of stopAt + 1 means "too deep", not the
// true depth.
std::size_t JsonNestingDepth(std::string_view text, std::size_t stopAt) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > stopAt) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Closers with nothing open are ignored, which keeps the unsigned depth from wrapping
            // below zero.
            --depth;
        }
    }
    return deepest;
}

ContentFolder::ContentFolder(fs::path root) : _root(std::move(root)) {
    std::error_code ec;
    // The root's own links are resolved because IsInside compares it with resolved paths. The weak
    // form also accepts a root that does not exist yet.
    _real = fs::weakly_canonical(fs::absolute(_root, ec), ec);
    // If links cannot be resolved, falls back to cleaning the absolute path as text.
    if (ec) _real = fs::absolute(_root, ec).lexically_normal();
}

// Works on the text alone, without touching the disk. "a/./b//c" becomes "a/b/c" and "a/../b"
// becomes "b"; on refusal it fills reason and returns nothing.
std::optional<std::string> ContentFolder::Normalise(const std::string& path, std::string& reason) {
    auto quoted = [&] { return "\"" + path + "\""; };
    if (path.empty()) {
        reason = "empty asset path";
        return std::nullopt;
    }
    if (path.find('\0') != std::string::npos) {
        reason = "asset path contains a NUL character";
        return std::nullopt;
    }
    // The colon test refuses drive forms such as "C:x" on platforms where they would be plain
    // names too.
    if (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) {
        reason = "asset path " + quoted() + " is absolute; paths are relative to the assets folder";
        return std::nullopt;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= admits one last empty part after a trailing '/', which is then skipped, so "a/" gives
    // "a". When no separator is left, start becomes size + 1 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.find('\\') != std::string::npos) {
            reason = "asset path " + quoted() + " uses '\\'; separate folders with '/'";
            return std::nullopt;
        }
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Tested at each step, not on the final result: "a/../../b" is refused at its second
            // "..", when no folder is left to drop.
            if (parts.empty()) {
                reason = "asset path " + quoted() + " leaves the assets folder";
                return std::nullopt;
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) {
        reason = "asset path " + quoted() + " names no file";
        return std::nullopt;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::optional<fs::path> ContentFolder::Resolve(const std::string& path, std::uintmax_t maxBytes,
                                               std::string& reason) const {
    const std::optional<std::string> norm = Normalise(path, reason);
    if (!norm) return std::nullopt;
    const std::string quoted = "\"" + *norm + "\"";
    std::error_code ec;
    // canonical needs the file to exist and follows each link, so the next check judges the real
    // destination. Normalise alone cannot see where a link leads.
    const fs::path real = fs::canonical(_real / *norm, ec);
    if (ec) {
        reason = "cannot read " + quoted + ": " +
                 (ec == std::errc::no_such_file_or_directory ? "no such file" : ec.message());
        return std::nullopt;
    }
    // Comes before CheckReadableFile, so a file outside the folder is not opened.
    if (!IsInside(real, _real)) {
        reason = "asset path " + quoted + " leads outside the assets folder (through a symbolic link, to " +
                 real.string() + ")";
        return std::nullopt;
    }
    if (FileReadResult checked = CheckReadableFile(real, maxBytes); !checked.Ok()) {
        reason = quoted + " " + checked.Reason;
        return std::nullopt;
    }
    return real;
}

std::optional<fs::path> ContentFolder::ResolveForWriting(const std::string& path, std::string& reason) const {
    const std::optional<std::string> norm = Normalise(path, reason);
    if (!norm) return std::nullopt;
    const fs::path wanted = _real / *norm;
    std::error_code ec;
    // Resolves just the parent, since the file may not exist yet; the weak form lets the folders
    // be missing as well.
    const fs::path folder = fs::weakly_canonical(wanted.parent_path(), ec);
    if (ec || !IsInside(folder, _real)) {
        reason = "asset path \"" + *norm + "\" leads outside the assets folder (through a symbolic link)";
        return std::nullopt;
    }
    return folder / wanted.filename();
}

bool ContentFolder::Read(const std::string& path, std::uintmax_t maxBytes, std::string& bytes,
                         std::string& reason) const {
    // If this refuses, bytes keeps its old content, because ReadWholeFile, which clears it, is not
    // reached.
    const std::optional<fs::path> file = Resolve(path, maxBytes, reason);
    if (!file) return false;
    // The file may have changed since Resolve checked it, so this read can still fail and needs
    // its own reason.
    if (FileReadResult read = ReadWholeFile(*file, maxBytes, bytes); !read.Ok()) {
        reason = "\"" + path + "\" " + read.Reason;
        return false;
    }
    return true;
}

}  // namespace Engine
