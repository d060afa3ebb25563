#pragma once
// Whole-file JSON documents that survive crashes and damage.
//
// Writing is atomic: the text goes to a temp file next to the target ("<name>.tmp-XXXXXX"), is
// flushed and fsynced, then renamed over the target, and the folder is fsynced so the rename itself
// is durable. A crash at any point leaves either the old complete file or the new one; at worst a
// stale temp file stays behind, which readers never look at.
//
// Reading never throws and never blocks: the file is opened without waiting, so a FIFO or device
// in its place is seen as damage instead of hanging the game. A missing file is simply "nothing
// yet". A file that permissions forbid reading is "unreadable": logged once, left in place, and the
// caller must not write over it (it may hold good data). A file that is not a regular file, is
// larger than MaxFileSize, cannot be read, is not UTF-8 JSON, or that the caller's check refuses is
// damaged: it is renamed to
// "<name>.corrupt-<YYYYMMDD-HHMMSS>" (local time; "-2", "-3"... appended if that name is taken) with
// its bytes untouched, and exactly one error line names the file, the reason and the kept-aside name.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine::JsonFile {

// Largest file Read accepts (64 MiB); anything bigger is not a file the engine wrote.
inline constexpr std::uintmax_t MaxFileSize = 64u * 1024u * 1024u;

enum class ReadStatus {
    Loaded,   // parsed and accepted by the check
    Missing,  // no file there; not an error
    Damaged,  // not a regular file, too large, not JSON, or refused by the check; logged and (if possible) kept aside
    Unreadable,  // permission denied; logged and left in place
};

struct ReadResult {
    ReadStatus Status = ReadStatus::Missing;
    // For a damaged file: where it was moved. Empty when it could not be moved, in which case the
    // damaged file is still at its old place and the caller must not write over it.
    std::filesystem::path KeptAsideAs;
};

// Takes what it needs from a parsed document. Returns an empty string to accept it, or the reason
// it is refused ("\"int\" is not an object"); when refusing it must leave the caller's state alone.
using AcceptFn = std::function<std::string(const nlohmann::json& document)>;

ReadResult Read(const std::filesystem::path& file, const AcceptFn& accept);

struct WriteResult {
    bool Ok = false;
    std::string Error;  // why it failed, naming the file; empty on success
};

// Writes the document (indented, trailing newline) atomically. Creates the parent folder if missing.
// Does not log: callers decide how often a failure is worth a line.
WriteResult Write(const std::filesystem::path& file, const nlohmann::json& document);

// Removes the temp files a write of `file` left behind when the process died before its rename
// (only names of the form "<name>.tmp-XXXXXX" that are regular files). Returns how many.
int RemoveStaleTempFiles(const std::filesystem::path& file);

// The same atomic write for text the caller formatted (content files keep their key order).
WriteResult WriteAtomically(const std::filesystem::path& file, std::string_view text);

// The atomic write for one file written again and again (the stores write theirs at the end of
// any frame that changed a value): the folder, temp name pattern and target are built once, so
// a successful write allocates nothing. Failures are described as Write describes them. Not for
// use from two threads at once; two writers of the same file (two processes) never share a temp
// file, as each write makes its own unique one.
class AtomicWriter {
public:
    explicit AtomicWriter(const std::filesystem::path& file);

    WriteResult Write(std::string_view text);
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::string _folder;
    std::string _tempPattern;  // "<folder>/<name>.tmp-XXXXXX"
    std::string _tempName;     // the pattern, filled in by mkostemp on each write
};

// Renames a damaged file to its kept-aside name for the time `when`, never replacing an existing
// file. Returns the new path, or an empty path with `error` filled in.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::time_t when, std::string& error);

// Test hook standing in for a crash: called with the temp file once it is complete and synced, just
// before the rename. Returning false stops the write there, leaving the temp file behind as a crash
// would. Pass an empty function to remove it.
using BeforeRenameHook = std::function<bool(const std::filesystem::path& tempFile)>;
void SetBeforeRenameHookForTests(BeforeRenameHook hook);

}  // namespace Engine::JsonFile
