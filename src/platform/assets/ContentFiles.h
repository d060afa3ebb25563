#pragma once
// Reading files named by content and by the stores, safely.
//
// ReadWholeFile reads a regular file in one go: it opens without blocking (a FIFO or device in
// place of a file must not hang the game), refuses anything that is not a regular file, and
// refuses files larger than the caller's limit (the message names the limit).
//
// ContentFolder is the one resolver for paths written in content files (scenes, templates,
// assets, and the sound and image files they name). A content path is relative to the content
// folder, separated by '/', and must stay inside it: absolute paths, '..' that climbs out, and
// symbolic links whose target lies outside the folder are refused, as is anything that is not a
// regular file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class FileReadStatus {
    Ok,
    Missing,     // nothing at that path
    Denied,      // there, but permissions forbid reading it
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // larger than the limit given
    Failed,      // any other error while opening or reading
};

struct FileReadResult {
    FileReadStatus Status = FileReadStatus::Failed;
    // Why it failed, as a phrase to follow the file name ("is not a regular file (a FIFO)");
    // empty on success.
    std::string Reason;
    bool Ok() const { return Status == FileReadStatus::Ok; }
};

// "64 MiB", "512 KiB", "300 bytes".
std::string DescribeByteCount(std::uintmax_t bytes);

// Reads all of `file` into `bytes` (replaced). Never blocks on special files, never throws for
// I/O errors.
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes);

// Checks that `file` could be read by ReadWholeFile (exists, regular, within the limit) without
// reading it; for readers that take a path (image decoders).
FileReadResult CheckReadableFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// The deepest nesting of lists and objects in JSON text (brackets inside strings do not count),
// counted without parsing, so that a document nesting too deep for a recursive reader is refused
// before one sees it. Stops counting once past `stopAt`.
std::size_t JsonNestingDepth(std::string_view text, std::size_t stopAt);

class ContentFolder {
public:
    // Limits per file read: content documents (JSON) and media (sounds, images).
    static constexpr std::uintmax_t MaxDocumentBytes = 16u * 1024u * 1024u;
    static constexpr std::uintmax_t MaxMediaBytes = 64u * 1024u * 1024u;

    ContentFolder() = default;
    explicit ContentFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }
    bool Empty() const { return _root.empty(); }

    // The normalised form of a content path ("a/./b/../c.json" -> "a/c.json"), or nullopt with a
    // reason: empty, NUL, absolute, '\' separators, or climbing out of the folder with "..".
    static std::optional<std::string> Normalise(const std::string& path, std::string& reason);

    // The real location of an existing regular file for a content path, after following every
    // symbolic link, or nullopt with a reason (path refused, missing, outside the folder, not a
    // regular file, larger than `maxBytes`).
    std::optional<std::filesystem::path> Resolve(const std::string& path, std::uintmax_t maxBytes,
                                                 std::string& reason) const;

    // Where to write a content path: the file in its folder, with the folder's links resolved and
    // the folder inside the content folder (the file itself may not exist yet; a link in its place
    // is replaced by the write, not followed). Nullopt with a reason otherwise.
    std::optional<std::filesystem::path> ResolveForWriting(const std::string& path, std::string& reason) const;

    // Resolve, then read the whole file. False with a reason ("... is larger than the 16 MiB limit").
    bool Read(const std::string& path, std::uintmax_t maxBytes, std::string& bytes, std::string& reason) const;

private:
    std::filesystem::path _root;  // as given
    std::filesystem::path _real;  // with links resolved, for the inside check
};

// A file named by content (a sound or image): the path as written in the content (relative to the
// content folder; written back unchanged) and where it resolved to. `File` is empty when it was
// not resolved (made by code with a path of its own, or refused).
struct ContentPath {
    std::string Path;
    std::filesystem::path File;
    // The content folder it was resolved in (empty when not resolved): files that this file names
    // in turn (a model's buffers) resolve there too.
    std::filesystem::path Root{};
};

}  // namespace Engine
