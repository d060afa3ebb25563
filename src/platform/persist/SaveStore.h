#pragma once
// The game's save data: int, double and bool values by string key, in "save.json" in the data
// folder (see DataFolder) unless another file is given.
//
// A key holds one type at a time: saving it with another type replaces the old value, and loading
// it as a type it does not hold returns the fallback. Saves change memory and mark the store
// dirty; Flush() writes the file atomically (at quit, on pause, and from the destructor). The
// engine calls FlushSoon() at the end of every frame: Flush(), or with SetBackgroundWrites(true) a
// hand-over to the store's writer thread. With SetAutoFlush(true) every save is written at once.
//
// File: {"version": 1, "int": {...}, "double": {...}, "bool": {...}} -- the full rules are in
// KeyValueFile.h. A damaged file is kept aside as "save.json.corrupt-<YYYYMMDD-HHMMSS>", logged
// once, and the store starts empty.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/persist/KeyValueFile.h"

namespace Engine {

class SaveStore {
public:
    static constexpr const char* DefaultFileName = "save.json";

    // Opens save.json in the data folder; with no usable data folder, saves last for this run only.
    SaveStore();
    explicit SaveStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const { return _file.Has(key); }

    // Each returns false, logs one error line and keeps the previous value when the save is refused
    // (a key that is not UTF-8; for doubles, NaN or infinity, which JSON cannot hold).
    bool SaveInt(std::string_view key, int32_t value) { return _file.Set(key, value); }
    bool SaveDouble(std::string_view key, double value) { return _file.Set(key, value); }
    bool SaveBool(std::string_view key, bool value) { return _file.Set(key, value); }

    // The value when the key holds this type, otherwise the fallback.
    int32_t LoadInt(std::string_view key, int32_t fallback) const { return _file.Get(key, fallback); }
    double LoadDouble(std::string_view key, double fallback) const { return _file.Get(key, fallback); }
    bool LoadBool(std::string_view key, bool fallback) const { return _file.Get(key, fallback); }

    void DeleteKey(std::string_view key) { _file.Delete(key); }
    void DeleteAll() { _file.DeleteAll(); }

    // Writes the file if anything changed since the last write; returns false if that failed.
    bool Flush() { return _file.Flush(); }
    void SetAutoFlush(bool enabled) { _file.SetAutoFlush(enabled); }  // = false
    // Writes from a thread of the store's own, so that a slow disk never stalls a frame (the shipped
    // game turns it on); Flush() still waits until the file is written. See KeyValueFile.h.
    void SetBackgroundWrites(bool enabled) { _file.SetBackgroundWrites(enabled); }  // = false
    bool BackgroundWrites() const { return _file.BackgroundWrites(); }
    // What the engine calls at the end of a frame: hands the changes to the writer thread when
    // background writes are on, otherwise Flush().
    bool FlushSoon() { return _file.FlushSoon(); }
    bool AutoFlush() const { return _file.AutoFlush(); }
    bool IsDirty() const { return _file.IsDirty(); }
    const std::filesystem::path& File() const { return _file.File(); }
    const StoredValues& Values() const { return _file.Values(); }

private:
    KeyValueFile _file;
};

}  // namespace Engine
