/*
 * Turns a run into a line-based text recording and back, and plays recorded input to a world
 * again. Writing goes Open, then Frame for each step, then Close; ReadRecording takes the same
 * text apart with the Parse helpers and stops at the first line that does not fit. CaptureStores
 * and RestoreStores carry the starting values, while RecordingInput and ReplayInput stand in as
 * the world's input source. StateHash reduces world and stores to one number, stored with each
 * frame for comparison during a replay.
 */
#include "Replay.h"

#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/assets/ContentFiles.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"

namespace Arcade {

using namespace Engine;

namespace {

constexpr const char* Magic = "brindle-replay 1";

// Each byte is xored in before the multiplication, so the order of the bytes matters. Callers
// chain calls by passing the last result back in as h; a size of 0 leaves h unchanged.
uint64_t MixBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}
// Hashes the bits, not the numeric value: 0.0 and -0.0 compare equal but hash differently, so a
// replay has to match to the last bit.
uint64_t MixFloat(uint64_t h, float v) { return MixBytes(h, &v, sizeof v); }

uint64_t MixStore(uint64_t h, const StoredValues& values) {
    for (const auto& [key, value] : values) {
        h = MixBytes(h, key.data(), key.size() + 0);
        // Values of different kinds can have equal bytes: an int32_t 0 and a float 0 are both four
        // zero bytes, and only the index, 0 against 3, tells them apart.
        const auto kind = static_cast<unsigned char>(value.index());
        h = MixBytes(h, &kind, 1);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A string is hashed by its characters; the bytes of the std::string object hold a
                // pointer, which can differ from run to run.
                if constexpr (std::is_same_v<T, std::string>) {
                    h = MixBytes(h, v.data(), v.size());
                } else {
                    h = MixBytes(h, &v, sizeof v);
                }
            },
            value);
    }
    return h;
}

// %a writes the value without rounding, so ParseFloat gets the same float back, which a short
// decimal text would not ensure. 0.5 comes out as 0x1p-1, for example.
std::string HexFloat(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// strtoull would accept a sign and wrap -1 to the largest value, so signs are refused first.
// Overflow shows only in errno, which is cleared beforehand because a successful call leaves an
// old ERANGE in place.
bool ParseUnsigned(const std::string& text, uint64_t& out, int base = 10) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, base);
    if (!end || *end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

// Bits 3 and 7 give 3,7. No keys give a dash because SplitFields drops empty fields: the frame
// line would have 11 fields instead of the 12 ReadRecording asks for.
std::string Keys(const std::bitset<KeyCodeCount>& bits) {
    std::string out;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (!bits.test(i)) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(i);
    }
    return out.empty() ? "-" : out;
}

// A code of KeyCodeCount or more is refused before set, which would throw for it. An empty item,
// as in 3,,7, fails in ParseUnsigned.
bool ParseKeys(const std::string& text, std::bitset<KeyCodeCount>& out) {
    out.reset();
    if (text == "-") return true;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        uint64_t k = 0;
        if (!ParseUnsigned(item, k) || k >= KeyCodeCount) return false;
        out.set(static_cast<size_t>(k));
    }
    return true;
}

// Builds one record of five fields. The cases must match the order of the alternatives in
// StoredValue, or std::get throws. Keys and strings are written as JSON, whose escapes keep a line
// break inside a value from splitting the record.
std::string StoredLine(const char* store, const std::string& key, const StoredValue& value) {
    std::string line = std::string("store ") + store + " ";
    const std::string k = nlohmann::json(key).dump();
    switch (value.index()) {
        case 0: return line + "i " + k + " " + std::to_string(std::get<int32_t>(value));
        case 1: {
            char text[48];
            std::snprintf(text, sizeof text, "%a", std::get<double>(value));
            return line + "d " + k + " " + text;
        }
        case 2: return line + "b " + k + " " + (std::get<bool>(value) ? "1" : "0");
        case 3: return line + "f " + k + " " + HexFloat(std::get<float>(value));
        default: return line + "s " + k + " " + nlohmann::json(std::get<std::string>(value)).dump();
    }
}

// Reads the next line (without its '\n') into `line`; false at the end of the file. A line longer
// than `limit` is cut there, the rest of it skipped, and `tooLong` set.
bool ReadLine(std::istream& in, std::string& line, size_t limit, bool& tooLong) {
    // Reads the stream buffer directly, so the end shows in the return value and not in the
    // stream's flags. A last line without a line break still counts, and an empty line returns
    // true.
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) return any;
        any = true;
        if (c == '\n') return true;
        if (line.size() >= limit) {
            tooLong = true;
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
}

// Splits at single spaces, keeping JSON strings (which may hold spaces) whole.
bool SplitFields(const std::string& line, std::vector<std::string>& out) {
    // For example, store save i "a b" 5 gives five fields, the fourth with its quotes still on, as
    // ParseJsonString needs it. Runs of spaces give no empty fields.
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            // A backslash skips the character after it too, so an escaped quote does not end the
            // string. That step can carry j past the end of the line, which then counts as an
            // unclosed string.
            size_t j = i + 1;
            while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2u : 1u;
            if (j >= line.size()) return false;
            out.push_back(line.substr(i, j + 1 - i));
            i = j + 1;
        } else {
            const size_t j = line.find(' ', i);
            out.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
            i = j == std::string::npos ? line.size() : j;
        }
    }
    return true;
}

bool ParseJsonString(const std::string& text, std::string& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

}  // namespace

// Everything is chained through h in visiting order, so the same objects in another order give
// another hash. A rotation q and its negative turn an object alike but count as different states.
uint64_t StateHash(World& world, const SaveStore& saves, const PreferenceStore& preferences) {
    uint64_t h = 0xCBF29CE484222325ull;
    world.VisitObjects([&](SceneObject& o) {
        const Transform& t = o.GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        const Vector3 s = t.LocalScale();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h = MixFloat(h, v);
        const unsigned char active = o.ActiveSelf() ? 1 : 0;
        h = MixBytes(h, &active, 1);
        return true;
    });
    h = MixStore(h, saves.Values());
    h = MixStore(h, preferences.Values());
    return h;
}

bool RecordingWriter::Open(const std::string& path, const Recording& header, std::string& error) {
    // Opening a FIFO for writing waits for a reader for ever, and a device is no recording: only a
    // regular file (or a new one) is written.
    std::error_code ec;
    // A path that does not exist yet passes this test whether or not ec is set, so a new file can
    // be created. Symbolic links are followed, so a link to a device is refused too.
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        const char* kind = std::filesystem::is_fifo(status)        ? "a FIFO"
                           : std::filesystem::is_directory(status) ? "a folder"
                                                                   : "not a regular file";
        error = "Cannot write the recording to '" + path + "': it is " + std::string(kind);
        return false;
    }
    // Binary mode keeps each line end a single line feed. ReadLine strips nothing else, so a
    // carriage return would stay in the line and already fail the comparison with Magic.
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        error = "Cannot write the recording to '" + path + "'";
        return false;
    }
    _frames = 0;
    _out << Magic << "\n";
    _out << "seed " << header.Seed << "\n";
    _out << "scene " << nlohmann::json(header.Scene).dump() << "\n";
    for (const auto& [k, v] : header.Saves) _out << StoredLine("save", k, v) << "\n";
    for (const auto& [k, v] : header.Preferences) _out << StoredLine("prefs", k, v) << "\n";
    return static_cast<bool>(_out);
}

void RecordingWriter::Frame(const ReplayFrame& f) {
    if (!_out.is_open()) return;
    const InputFrame& in = f.Input;
    // Packs four booleans into bits: held and pressed give 1 + 2 = 3, and all four give 15, the
    // largest value ReadRecording accepts.
    const int flags = (in.PointerHeld ? 1 : 0) | (in.PointerPressed ? 2 : 0) | (in.PointerReleased ? 4 : 0) |
                      (in.QuitRequested ? 8 : 0);
    char hash[24];
    // Padded to 16 digits because the reader checks the length: 0xab is written as
    // 00000000000000ab.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, f.Hash);
    _out << "f " << HexFloat(f.DeltaTime) << " " << flags << " " << HexFloat(in.PointerPosition.x) << " "
         << HexFloat(in.PointerPosition.y) << " " << HexFloat(in.Joystick.x) << " " << HexFloat(in.Joystick.y) << " "
         << HexFloat(in.ScreenSize.x) << " " << HexFloat(in.ScreenSize.y) << " " << Keys(in.KeysHeld) << " "
         << Keys(in.KeysPressed) << " " << hash << "\n";
    ++_frames;
}

bool RecordingWriter::Close() {
    if (!_out.is_open()) return false;
    _out << "end " << _frames << "\n";
    // Buffered text may fail to reach the file only at this point, on a full disk for instance, so
    // the state is read after the flush. Stream errors stick, so a failed write in an earlier
    // Frame shows here as well.
    _out.flush();
    const bool ok = static_cast<bool>(_out);
    _out.close();
    return ok;
}

bool ReadRecording(const std::string& path, Recording& out, std::string& error) {
    // Starts from an empty recording. After a failure, out may still hold the records read up to
    // that point, so callers must go by the return value.
    out = Recording{};
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "Replay file '" + path + "' does not exist";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "Replay file '" + path + "' is not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxReplayBytes) {
        error = "Replay file '" + path + "' is larger than the 256 MiB limit";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Replay file '" + path + "' cannot be read";
        return false;
    }
    std::string line;
    size_t number = 0;
    auto fail = [&](const std::string& why) {
        error = "Replay file '" + path + "' is damaged: line " + std::to_string(number) + ": " + why;
        return false;
    };
    // Lines are read with a cap: one line of hundreds of megabytes must not be held (and split) whole.
    bool tooLong = false;
    auto next = [&] {
        if (!ReadLine(in, line, MaxReplayLineBytes, tooLong)) return false;
        ++number;
        return true;
    };
    if (!next() || tooLong || line != Magic) {
        error = "'" + path + "' is not a replay file (it does not start with \"" + Magic + "\")";
        return false;
    }
    bool ended = false, seed = false, scene = false;
    std::vector<std::string> f;
    while (next()) {
        if (tooLong) return fail("longer than the " + DescribeByteCount(MaxReplayLineBytes) + " a line may be");
        if (ended) return fail("text after the end line");
        if (!SplitFields(line, f) || f.empty()) return fail("unreadable line");
        // Refers into f, as t and v do further down, so it is valid only until the next
        // SplitFields. The field count is part of each test: a known record with a field too many
        // ends as an unknown one.
        const std::string& kind = f[0];
        if (kind == "seed" && f.size() == 2) {
            if (!ParseUnsigned(f[1], out.Seed)) return fail("the seed is not a whole number");
            seed = true;
        } else if (kind == "scene" && f.size() == 2) {
            if (!ParseJsonString(f[1], out.Scene)) return fail("the scene is not a quoted name");
            scene = true;
        } else if (kind == "demo" && f.size() == 2 && f[1] == "0") {
            // Written by earlier builds, which also had a scene built in code: 0 means the content.
        } else if (kind == "demo" && f.size() == 2 && f[1] == "1") {
            error =
                "Replay file '" + path + "' was recorded in the built-in demo scene, which this build no longer has";
            return false;
        } else if (kind == "store" && f.size() == 5 && (f[1] == "save" || f[1] == "prefs")) {
            if (!out.Frames.empty()) return fail("stored values after the first frame");
            std::string key;
            if (!ParseJsonString(f[3], key)) return fail("the key is not a quoted string");
            StoredValue value;
            const std::string& t = f[2];
            const std::string& v = f[4];
            if (t == "i") {
                char* end = nullptr;
                errno = 0;
                // Parsed wider than 32 bits so that the range test can work: 2147483648 is read in
                // full and then fails against INT32_MAX.
                const long long n = std::strtoll(v.c_str(), &end, 10);
                if (v.empty() || *end || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
                    return fail("not a 32-bit whole number");
                value = static_cast<int32_t>(n);
            } else if (t == "d") {
                char* end = nullptr;
                const double d = std::strtod(v.c_str(), &end);
                if (v.empty() || *end || !std::isfinite(d)) return fail("not a number");
                value = d;
            } else if (t == "b" && (v == "0" || v == "1")) {
                value = v == "1";
            } else if (t == "f") {
                float x = 0;
                if (!ParseFloat(v, x)) return fail("not a number");
                value = x;
            } else if (t == "s") {
                std::string s;
                if (!ParseJsonString(v, s)) return fail("not a quoted string");
                value = std::move(s);
            } else {
                return fail("unknown stored value kind '" + t + "'");
            }
            (f[1] == "save" ? out.Saves : out.Preferences).emplace_back(std::move(key), std::move(value));
        } else if (kind == "f" && f.size() == 12) {
            if (!seed || !scene) return fail("a frame before the seed and scene lines");
            ReplayFrame frame;
            uint64_t flags = 0, hash = 0;
            InputFrame& input = frame.Input;
            if (!ParseFloat(f[1], frame.DeltaTime) || frame.DeltaTime < 0.0f || frame.DeltaTime > 10.0f)
                return fail("the time step is not a number from 0 to 10 s");
            if (!ParseUnsigned(f[2], flags) || flags > 15) return fail("the pointer flags are not 0 to 15");
            if (!ParseFloat(f[3], input.PointerPosition.x) || !ParseFloat(f[4], input.PointerPosition.y) ||
                !ParseFloat(f[5], input.Joystick.x) || !ParseFloat(f[6], input.Joystick.y) ||
                !ParseFloat(f[7], input.ScreenSize.x) || !ParseFloat(f[8], input.ScreenSize.y))
                return fail("a position or size is not a number");
            if (std::fabs(input.Joystick.x) > 1.0f || std::fabs(input.Joystick.y) > 1.0f)
                return fail("the joystick is outside -1..1");
            if (!ParseKeys(f[9], input.KeysHeld) || !ParseKeys(f[10], input.KeysPressed))
                return fail("unreadable keys");
            // The length needs its own test, since ParseUnsigned would take a shortened hash such
            // as ab as a valid number.
            if (f[11].size() != 16 || !ParseUnsigned(f[11], hash, 16))
                return fail("the state hash is not 16 hex digits");
            // Undoes the packing in Frame: 6 sets pressed and released without held, as for a
            // click that began and ended between two polls.
            input.PointerHeld = flags & 1;
            input.PointerPressed = flags & 2;
            input.PointerReleased = flags & 4;
            input.QuitRequested = flags & 8;
            frame.Hash = hash;
            if (out.Frames.size() >= MaxReplayFrames)
                return fail("more than " + std::to_string(MaxReplayFrames) + " frames (four hours at 60 a second)");
            out.Frames.push_back(frame);
        } else if (kind == "end" && f.size() == 2) {
            uint64_t count = 0;
            // When whole frame lines are lost from the middle, the remaining lines still parse one
            // by one; this count is what shows the gap.
            if (!ParseUnsigned(f[1], count) || count != out.Frames.size())
                return fail("the end line counts " + f[1] + " frames, the file holds " +
                            std::to_string(out.Frames.size()));
            ended = true;
        } else {
            return fail("unknown record '" + kind + "'");
        }
    }
    if (!seed || !scene) return fail("the seed or scene line is missing");
    if (!ended) {
        error = "Replay file '" + path + "' is truncated: it has no end line (the recording was cut off after " +
                std::to_string(out.Frames.size()) + " frames)";
        return false;
    }
    return true;
}

void CaptureStores(const SaveStore& saves, const PreferenceStore& preferences, Recording& out) {
    out.Saves.assign(saves.Values().begin(), saves.Values().end());
    out.Preferences.assign(preferences.Values().begin(), preferences.Values().end());
}

// get_if gives null for the kinds a value does not hold, so at most one setter runs per value.
// Nothing is cleared here: a key left in a store from before would enter StateHash and make the
// frames disagree.
void RestoreStores(const Recording& recording, SaveStore& saves, PreferenceStore& preferences) {
    for (const auto& [key, value] : recording.Saves) {
        if (const auto* i = std::get_if<int32_t>(&value)) saves.SaveInt(key, *i);
        if (const auto* d = std::get_if<double>(&value)) saves.SaveDouble(key, *d);
        if (const auto* b = std::get_if<bool>(&value)) saves.SaveBool(key, *b);
    }
    for (const auto& [key, value] : recording.Preferences) {
        if (const auto* i = std::get_if<int32_t>(&value)) preferences.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) preferences.SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) preferences.SetString(key, *s);
    }
}

// The copy is taken after the frame is filled, so Last gives the recorder the same input the world
// got.
void RecordingInput::Poll(InputFrame& frame, const InputFrame& previous) {
    if (_inner) {
        _inner->Poll(frame, previous);
    } else {
        frame = InputFrame{};
        frame.ScreenSize = previous.ScreenSize;
    }
    _last = frame;
}

// Each call uses up one recorded frame, so it must be polled once per step, or the input slips
// against the recorded time steps and hashes. _next does not go back; playing again takes a new
// ReplayInput. The recording is held by reference and has to outlive this object.
void ReplayInput::Poll(InputFrame& frame, const InputFrame& previous) {
    if (_next < _recording.Frames.size()) {
        frame = _recording.Frames[_next++].Input;
    } else {
        frame = InputFrame{};
        frame.ScreenSize = previous.ScreenSize;
    }
}

}  // namespace Arcade
