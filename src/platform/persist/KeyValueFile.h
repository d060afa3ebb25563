#pragma once
// The mechanism under SaveStore and PreferenceStore: typed values by string key, kept in memory
// and written to one JSON file through JsonFile (atomic writes; damaged files kept aside).
//
// File shape (version 1), one section per value kind the store allows; every section is written,
// even when empty:
//   {
//     "version": 1,
//     "int":    { "<key>": <integer in int32 range>, ... },
//     "double": { "<key>": <finite number>, ... },
//     "bool":   { "<key>": true | false, ... },
//     "float":  { "<key>": <finite number in float range>, ... },
//     "string": { "<key>": "<UTF-8 text>", ... }
//   }
// A key lives in at most one section. On reading, anything else is damage and the whole file is
// kept aside: another version, an unknown or disallowed section, a section that is not an object,
// a value of the wrong JSON type or out of range, a key in two sections. Being strict means a
// file is never half-read and then silently shortened by the next write.
//
// Doubles are written in the shortest form that reads back to the same bits (-0.0 and denormals
// included). Floats are written as their own shortest decimal ("0.1", not the double expansion of
// 0.1f) and read back to the same float. The text is laid out as nlohmann's dump(2) lays out the
// same document (sections and keys in byte order, two-space indent, a final newline), formatted
// into one reused buffer so that a steady write allocates nothing.
//
// Writing in the background: with SetBackgroundWrites(true) the store gets a writer thread of its
// own. FlushSoon() (the engine calls it at the end of every frame) formats the changes and hands
// the text to that thread, so a slow disk never stalls a frame; texts handed while a write is
// under way are coalesced, the newest wins. Flush() still waits until everything changed so far
// is on disk, so quitting, pausing and the destructor lose nothing. A failed background write is
// logged (once in a row) and retried on the next FlushSoon or Flush; the values stay in memory.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/SmallBlocks.h"

namespace Engine {

namespace JsonFile {
class AtomicWriter;
}

enum class StoredKind : uint8_t { Int, Double, Bool, Float, String };

// Alternative index == StoredKind.
using StoredValue = std::variant<int32_t, double, bool, float, std::string>;
// Keys and the table's entries take small blocks, so a key first saved mid-game (a station's
// progress) costs no allocation.
using StoredKey = std::basic_string<char, std::char_traits<char>, SmallBlockAllocator<char>>;
using StoredValues =
    std::map<StoredKey, StoredValue, std::less<>, SmallBlockAllocator<std::pair<const StoredKey, StoredValue>>>;

class KeyValueFile {
public:
    // `storeName` starts every log line ("SaveStore: ..."). An empty `file` keeps the values in
    // memory only (used when there is no data folder). Loads the file at once, first removing
    // temp files that writes of this file killed before their rename left behind. A file that
    // cannot be read for lack of permission is left in place and never written over (see JsonFile).
    KeyValueFile(std::string storeName, std::filesystem::path file, std::initializer_list<StoredKind> kinds);
    // Writes pending changes, so a store that goes away does not lose them.
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const StoredValue* Find(std::string_view key) const;
    // The value when the key holds a T, otherwise the fallback.
    template <typename T>
    T Get(std::string_view key, T fallback) const {
        const StoredValue* value = Find(key);
        const T* typed = value != nullptr ? std::get_if<T>(value) : nullptr;
        return typed != nullptr ? *typed : std::move(fallback);
    }

    // Stores the value, replacing whatever the key held (of any kind). Refuses, with one error line
    // and the previous value kept, a key or string that is not valid UTF-8 and a non-finite number.
    // Storing a value identical to the current one (bit for bit) changes nothing.
    bool Set(std::string_view key, StoredValue value);
    void Delete(std::string_view key);
    void DeleteAll();

    // Writes the file when there are unwritten changes (waiting for a background write under way)
    // and returns once they are on disk; does nothing otherwise. Returns false when the changes
    // could not be written (they stay pending; the first failure in a row is logged).
    bool Flush();
    // With background writes on: hands unwritten changes to the writer thread and returns at once;
    // false when the last background write failed (logged once; retried now). Otherwise Flush().
    bool FlushSoon();
    // When on, every change is written at once. Turning it on writes pending changes.
    void SetAutoFlush(bool enabled);
    bool AutoFlush() const { return _autoFlush; }
    // Starts or (after writing everything) stops the writer thread. Ignored for a store with no
    // file or one that must not write over its file, and on a build without threads.
    void SetBackgroundWrites(bool enabled);
    bool BackgroundWrites() const { return _worker != nullptr; }
    // True while some change is not on disk yet (including one a background write is busy with).
    bool IsDirty() const;

    const std::filesystem::path& File() const { return _file; }
    std::size_t Count() const { return _values.size(); }
    // Every value by key, in key order (state hashes, session recordings).
    const StoredValues& Values() const { return _values; }

private:
    void Load();
    std::string Accept(const nlohmann::json& document);
    // Formats the whole file into `out` (cleared first; its capacity is reused).
    void Format(std::string& out) const;
    void Changed();
    bool CanWrite() const { return !_file.empty() && !_writeBlocked; }
    // Logs a failed write (the first in a row) and the first success after failures.
    void NoteWriteResult(bool ok, const std::string& error);
    // Takes in what the writer thread did since the last look.
    void CollectBackgroundResults();
    bool Allows(StoredKind kind) const { return (_kinds & (1u << static_cast<unsigned>(kind))) != 0; }

    std::string _storeName;
    std::filesystem::path _file;
    unsigned _kinds = 0;  // bit per allowed StoredKind
    StoredValues _values;
    bool _dirty = false;
    bool _autoFlush = false;
    bool _writeBlocked = false;                       // the file could not be read or moved aside: never write over it
    bool _writeFailing = false;                       // the last write failed (logged once until one succeeds)
    std::unique_ptr<JsonFile::AtomicWriter> _writer;  // set when the store may write its file
    std::string _text;                                // the file's text, reused by every write
    class Worker;
    std::unique_ptr<Worker> _worker;  // the writer thread, when background writes are on
    uint64_t _handed = 0;             // the last text handed to the worker (a generation number)
    uint64_t _collected = 0;          // the last generation whose outcome was taken in
};

}  // namespace Engine
