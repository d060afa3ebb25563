#pragma once
// Player preferences (volume, language, control options...): int, float and UTF-8 string values
// by string key, in "prefs.json" in the data folder unless another file is given. Kept apart from
// the save data so that resetting a game does not reset the settings.
//
// Same rules as SaveStore: one type per key, the fallback for a missing key or another type,
// changes written by Flush() (or at once with SetAutoFlush(true)), atomic writes, and a damaged
// file kept aside as "prefs.json.corrupt-<YYYYMMDD-HHMMSS>" with one error line.
//
// File: {"version": 1, "int": {...}, "float": {...}, "string": {...}} -- see KeyValueFile.h.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/persist/KeyValueFile.h"

namespace Engine {

class PreferenceStore {
public:
    static constexpr const char* DefaultFileName = "prefs.json";

    // Opens prefs.json in the data folder; with no usable data folder, preferences last for this run.
    PreferenceStore();
    explicit PreferenceStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const { return _file.Has(key); }

    // Each returns false, logs one error line and keeps the previous value when refused: a key or
    // text that is not valid UTF-8, a NaN or infinite float.
    bool SetInt(std::string_view key, int32_t value) { return _file.Set(key, value); }
    bool SetFloat(std::string_view key, float value) { return _file.Set(key, value); }
    bool SetString(std::string_view key, std::string value) { return _file.Set(key, std::move(value)); }

    // The value when the key holds this type, otherwise the fallback.
    int32_t GetInt(std::string_view key, int32_t fallback) const { return _file.Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const { return _file.Get(key, fallback); }
    std::string GetString(std::string_view key, std::string fallback) const {
        return _file.Get(key, std::move(fallback));
    }

    void DeleteKey(std::string_view key) { _file.Delete(key); }
    void DeleteAll() { _file.DeleteAll(); }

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
