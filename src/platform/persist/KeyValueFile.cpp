#include "platform/persist/KeyValueFile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <utility>

#include "platform/core/BitCast.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/persist/JsonFile.h"
#include "platform/persist/JsonText.h"
#include "platform/persist/Utf8.h"

namespace Engine {
namespace {

using nlohmann::json;

constexpr int FileVersion = 1;

constexpr const char* SectionNames[] = {"int", "double", "bool", "float", "string"};

const char* SectionName(StoredKind kind) { return SectionNames[static_cast<std::size_t>(kind)]; }

std::optional<StoredKind> KindOfSection(std::string_view name) {
    for (std::size_t i = 0; i < std::size(SectionNames); ++i) {
        if (name == SectionNames[i]) return static_cast<StoredKind>(i);
    }
    return std::nullopt;
}

// A key as it can be shown in a log line: quoted, control characters and bytes that are not
// UTF-8 escaped, cut after 64 bytes.
std::string Quoted(std::string_view key) {
    std::string out = "'";
    const bool valid = IsValidUtf8(key);
    for (std::size_t i = 0; i < key.size() && i < 64; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7F || (!valid && c >= 0x80)) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > 64) out += "...";
    return out + "'";
}

// Decodes one value of the section's kind; nullopt when the JSON value does not fit it.
std::optional<StoredValue> Decode(StoredKind kind, const json& value) {
    switch (kind) {
        case StoredKind::Int:
            if (value.is_number_unsigned()) {
                const auto n = value.get<uint64_t>();
                if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(n);
            } else if (value.is_number_integer()) {
                const auto n = value.get<int64_t>();
                if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                    return static_cast<int32_t>(n);
                }
            }
            return std::nullopt;
        case StoredKind::Double:
            if (value.is_number()) {
                const auto d = value.get<double>();
                if (std::isfinite(d)) return d;
            }
            return std::nullopt;
        case StoredKind::Bool:
            if (value.is_boolean()) return value.get<bool>();
            return std::nullopt;
        case StoredKind::Float:
            if (value.is_number()) {
                // Anything that rounds to a finite float is one: the shortest form of FLT_MAX,
                // 3.4028235e+38, reads as a double a little above FLT_MAX. The rounding boundary
                // is halfway to 2^128 (2^128 - 2^103); at or past it the value rounds to infinity.
                constexpr float maxFloat = std::numeric_limits<float>::max();
                const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
                const auto d = value.get<double>();
                if (std::fabs(d) <= static_cast<double>(maxFloat)) return static_cast<float>(d);
                if (std::fabs(d) < limit) return d < 0 ? -maxFloat : maxFloat;
            }
            return std::nullopt;
        case StoredKind::String:
            if (value.is_string()) return value.get<std::string>();
            return std::nullopt;
    }
    return std::nullopt;
}

const char* Expected(StoredKind kind) {
    switch (kind) {
        case StoredKind::Int: return "a 32-bit integer";
        case StoredKind::Double: return "a finite number";
        case StoredKind::Bool: return "true or false";
        case StoredKind::Float: return "a finite number in float range";
        case StoredKind::String: return "a string";
    }
    return "";
}

// The double nearest to the float's shortest decimal form, so the file says 0.1 for 0.1f. Falls
// back to the exact widening when that double would not narrow back to the same float.
double FloatForFile(float value) {
    char text[32];
    const auto printed = FloatChars::Write(text, text + sizeof text, value);
    double shortest = 0.0;
    if (printed.ec == std::errc() && FloatChars::Read(text, printed.ptr, shortest).ec == std::errc() &&
        Engine::BitCast<uint32_t>(static_cast<float>(shortest)) == Engine::BitCast<uint32_t>(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

void AppendValue(std::string& out, const StoredValue& value) {
    switch (static_cast<StoredKind>(value.index())) {
        case StoredKind::Int: JsonText::AppendInt(out, std::get<int32_t>(value)); break;
        case StoredKind::Double: JsonText::AppendDouble(out, std::get<double>(value)); break;
        case StoredKind::Bool: JsonText::AppendBool(out, std::get<bool>(value)); break;
        case StoredKind::Float: JsonText::AppendDouble(out, FloatForFile(std::get<float>(value))); break;
        case StoredKind::String: JsonText::AppendString(out, std::get<std::string>(value)); break;
    }
}

// The sections in the order the file lists them (byte order of their names, then "version").
constexpr StoredKind FileOrder[] = {StoredKind::Bool, StoredKind::Double, StoredKind::Float, StoredKind::Int,
                                    StoredKind::String};

// Bit-for-bit equality, so that 0.0 -> -0.0 counts as a change.
bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* d = std::get_if<double>(&a)) {
        return Engine::BitCast<uint64_t>(*d) == Engine::BitCast<uint64_t>(std::get<double>(b));
    }
    if (const auto* f = std::get_if<float>(&a)) {
        return Engine::BitCast<uint32_t>(*f) == Engine::BitCast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

KeyValueFile::KeyValueFile(std::string storeName, std::filesystem::path file, std::initializer_list<StoredKind> kinds)
    : _storeName(std::move(storeName)), _file(std::move(file)) {
    for (StoredKind kind : kinds) _kinds |= 1u << static_cast<unsigned>(kind);
    Load();
}

KeyValueFile::~KeyValueFile() {
    try {
        Flush();
    } catch (const std::exception& e) {  // only out of memory can get here; a destructor must not throw
        Log::Error(_storeName + ": could not write pending changes: " + e.what());
    }
    _worker.reset();  // before the writer it uses
}

void KeyValueFile::Load() {
    if (_file.empty()) {
        Log::Warning(_storeName + ": no file to keep values in; they last only as long as the game runs");
        return;
    }
    // A write killed before its rename leaves its temp file; nothing else ever reads those.
    JsonFile::RemoveStaleTempFiles(_file);
    const JsonFile::ReadResult result =
        JsonFile::Read(_file, [this](const json& document) { return Accept(document); });
    _writeBlocked = (result.Status == JsonFile::ReadStatus::Damaged && result.KeptAsideAs.empty()) ||
                    result.Status == JsonFile::ReadStatus::Unreadable;
    if (!_writeBlocked) _writer = std::make_unique<JsonFile::AtomicWriter>(_file);
}

std::string KeyValueFile::Accept(const json& document) {
    if (!document.is_object()) return "the top level is not an object";
    const auto version = document.find("version");
    if (version == document.end()) return "no \"version\"";
    if (!version->is_number_integer()) return "\"version\" is not an integer";
    if (*version != json(FileVersion)) {
        return "version " + version->dump() + " is not supported (this build reads version " +
               std::to_string(FileVersion) + ")";
    }
    StoredValues values;
    for (const auto& [name, section] : document.items()) {
        if (name == "version") continue;
        const std::optional<StoredKind> kind = KindOfSection(name);
        if (!kind || !Allows(*kind)) return "unexpected section " + Quoted(name);
        if (!section.is_object()) return "section \"" + name + "\" is not an object";
        for (const auto& [key, value] : section.items()) {
            std::optional<StoredValue> decoded = Decode(*kind, value);
            if (!decoded) return Quoted(key) + " in \"" + name + "\" is not " + Expected(*kind);
            const auto [it, inserted] = values.emplace(key, std::move(*decoded));
            if (!inserted) {
                return Quoted(key) + " is in both \"" + SectionName(static_cast<StoredKind>(it->second.index())) +
                       "\" and \"" + name + "\"";
            }
        }
    }
    _values = std::move(values);
    return {};
}

void KeyValueFile::Format(std::string& out) const {
    out.clear();
    const std::size_t room = out.capacity();
    out.append("{\n");
    for (StoredKind kind : FileOrder) {
        if (!Allows(kind)) continue;
        out.append("  ");
        JsonText::AppendString(out, SectionName(kind));
        out.append(": {");
        bool first = true;
        for (const auto& [key, value] : _values) {
            if (static_cast<StoredKind>(value.index()) != kind) continue;
            out.append(first ? "\n    " : ",\n    ");
            first = false;
            JsonText::AppendString(out, key);
            out.append(": ");
            AppendValue(out, value);
        }
        out.append(first ? "},\n" : "\n  },\n");
    }
    out.append("  \"version\": ");
    JsonText::AppendInt(out, FileVersion);
    out.append("\n}\n");
    // The file grows a little with each new key or longer value, and the buffers rotate between
    // the game and the writer thread: a buffer that had to grow gets room for twice its text (4 KiB
    // at least), so it does not grow again and again mid-game.
    if (out.capacity() != room) out.reserve(std::max<std::size_t>(2 * out.size(), 4096));
}

const StoredValue* KeyValueFile::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it != _values.end() ? &it->second : nullptr;
}

bool KeyValueFile::Set(std::string_view key, StoredValue value) {
    const auto kind = static_cast<StoredKind>(value.index());
    auto refuse = [&](const std::string& why) {
        Log::Error(_storeName + ": refused to store " + Quoted(key) + ": " + why + "; kept the previous value");
        return false;
    };
    if (!Allows(kind)) return refuse(std::string("this store holds no ") + SectionName(kind) + " values");
    if (!IsValidUtf8(key)) return refuse("the key is not valid UTF-8");
    if (const auto* d = std::get_if<double>(&value); d && !std::isfinite(*d)) {
        return refuse(std::isnan(*d) ? "NaN cannot be stored" : "infinity cannot be stored");
    }
    if (const auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        return refuse(std::isnan(*f) ? "NaN cannot be stored" : "infinity cannot be stored");
    }
    if (const auto* s = std::get_if<std::string>(&value); s && !IsValidUtf8(*s)) {
        return refuse("the text is not valid UTF-8 (byte " + std::to_string(FindInvalidUtf8(*s)) + ")");
    }

    const auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(StoredKey(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return true;
    }
    Changed();
    return true;
}

void KeyValueFile::Delete(std::string_view key) {
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    Changed();
}

void KeyValueFile::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    Changed();
}

void KeyValueFile::Changed() {
    _dirty = true;
    if (_autoFlush) Flush();
}

// The writer thread: writes the newest text handed to it, one write at a time. A text handed
// while a write is under way replaces any older one still waiting, so a burst of changes costs
// at most one more write.
class KeyValueFile::Worker {
public:
    struct Outcome {
        uint64_t Tried = 0;      // the newest generation written or tried
        bool Ok = true;          // whether that one was written
        bool Failed = false;     // some write failed since the last look
        std::string FirstError;  // the first such failure
    };

    explicit Worker(JsonFile::AtomicWriter& writer) : _writer(writer), _thread([this] { Run(); }) {}
    // Writes what is waiting, then ends the thread.
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Swaps `text` in as the newest text to write (`text` gets an old buffer back to reuse).
    uint64_t Hand(std::string& text) {
        uint64_t generation = 0;
        {
            std::lock_guard lock(_mutex);
            _waiting.swap(text);
            _hasWaiting = true;
            generation = ++_handed;
        }
        _wake.notify_one();
        return generation;
    }

    // What happened since the last look; with `wait`, first waits until `generation` was tried.
    void Take(uint64_t generation, bool wait, Outcome& out) {
        std::unique_lock lock(_mutex);
        if (wait) _done.wait(lock, [&] { return _outcome.Tried >= generation; });
        out.Tried = _outcome.Tried;
        out.Ok = _outcome.Ok;
        out.Failed = std::exchange(_outcome.Failed, false);
        if (out.Failed) out.FirstError.swap(_outcome.FirstError);
    }

    uint64_t Written() const { return _written.load(std::memory_order_acquire); }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || _hasWaiting; });
            if (!_hasWaiting) return;  // stopping, and nothing left to write
            _writing.swap(_waiting);
            _hasWaiting = false;
            const uint64_t generation = _handed;
            lock.unlock();
            JsonFile::WriteResult result;
            try {
                result = _writer.Write(_writing);
            } catch (const std::exception& e) {  // out of memory while describing a failure
                result.Error = e.what();
            }
            lock.lock();
            _outcome.Tried = generation;
            _outcome.Ok = result.Ok;
            if (result.Ok) {
                _written.store(generation, std::memory_order_release);
            } else if (!_outcome.Failed) {
                _outcome.Failed = true;
                _outcome.FirstError = std::move(result.Error);
            }
            _done.notify_all();
        }
    }

    JsonFile::AtomicWriter& _writer;
    std::mutex _mutex;
    std::condition_variable _wake;  // something to write, or stop
    std::condition_variable _done;  // a write was tried
    std::string _waiting;           // the newest text not yet taken by the thread
    std::string _writing;           // the text the thread writes
    bool _hasWaiting = false;
    bool _stop = false;
    uint64_t _handed = 0;
    Outcome _outcome;
    std::atomic<uint64_t> _written{0};  // the newest generation on disk
    std::thread _thread;                // last: starts once everything above is ready
};

void KeyValueFile::NoteWriteResult(bool ok, const std::string& error) {
    if (!ok) {
        if (!_writeFailing) Log::Error(_storeName + ": " + error + "; changes are kept and retried");
        _writeFailing = true;
        return;
    }
    if (_writeFailing) Log::Info(_storeName + ": '" + _file.string() + "' written again");
    _writeFailing = false;
}

void KeyValueFile::CollectBackgroundResults() {
    if (_collected == _handed) return;
    Worker::Outcome outcome;
    _worker->Take(_handed, false, outcome);
    if (outcome.Failed) NoteWriteResult(false, outcome.FirstError);
    if (outcome.Tried == _collected) return;
    _collected = outcome.Tried;
    if (outcome.Tried != _handed) return;  // a newer text is on its way; its outcome decides
    if (outcome.Ok) {
        NoteWriteResult(true, {});
    } else {
        _dirty = true;  // the values are all still here: format and hand them again
    }
}

bool KeyValueFile::FlushSoon() {
    if (!_worker) return Flush();
    CollectBackgroundResults();
    if (_dirty) {
        Format(_text);
        _handed = _worker->Hand(_text);
        _dirty = false;
    }
    return !_writeFailing;
}

bool KeyValueFile::Flush() {
    if (_worker) {
        FlushSoon();
        if (_collected != _handed) {
            Worker::Outcome outcome;
            _worker->Take(_handed, true, outcome);
            if (outcome.Failed) NoteWriteResult(false, outcome.FirstError);
            _collected = outcome.Tried;
            if (outcome.Ok) {
                NoteWriteResult(true, {});
            } else {
                _dirty = true;
            }
        }
        return !_dirty;
    }
    if (!_dirty) return true;
    if (!CanWrite()) return false;  // both were logged when the store opened
    Format(_text);
    const JsonFile::WriteResult result = _writer->Write(_text);
    NoteWriteResult(result.Ok, result.Error);
    if (result.Ok) _dirty = false;
    return result.Ok;
}

bool KeyValueFile::IsDirty() const { return _dirty || (_worker != nullptr && _worker->Written() < _handed); }

void KeyValueFile::SetAutoFlush(bool enabled) {
    _autoFlush = enabled;
    if (_autoFlush) Flush();
}

void KeyValueFile::SetBackgroundWrites(bool enabled) {
    if (enabled == (_worker != nullptr)) return;
    if (enabled) {
        // Without threads every write stays synchronous (still atomic).
        if (!CanWrite() || !Threads::Available) return;
        _worker = std::make_unique<Worker>(*_writer);
        _handed = _collected = 0;
    } else {
        Flush();
        _worker.reset();
    }
}

}  // namespace Engine
