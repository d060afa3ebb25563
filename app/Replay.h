#pragma once
// Session recordings: what a run needs to be played again exactly (seed, scene, the stored values
// it started from, and per frame the time step and the input the world saw) plus, per frame, the
// hash of the world state it reached, so a replay can tell frame by frame whether it still agrees.
//
// File (UTF-8 text, one record a line):
//   brindle-replay 1
//   seed <n>
//   scene <json string>
//   demo 0                 (earlier builds only; read and ignored, "demo 1" is refused)
//   store <save|prefs> <i|d|b|f|s> <key as json string> <value>   (floats as hex floats)
//   f <dt> <pointer flags> <px> <py> <jx> <jy> <screen w> <screen h> <held keys> <pressed keys> <hash>
//   end <frame count>
// Keys are comma-separated key codes, "-" for none. Pointer flags: 1 held, 2 pressed, 4 released,
// 8 quit requested.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/persist/KeyValueFile.h"

namespace Engine {
class World;
class SaveStore;
class PreferenceStore;
}  // namespace Engine

namespace Arcade {

// Hash of the world's state: every object's world placement, local scale and active flag, in
// hierarchy order, and every value of both stores.
uint64_t StateHash(Engine::World& world, const Engine::SaveStore& saves, const Engine::PreferenceStore& preferences);

struct ReplayFrame {
    float DeltaTime = 0.0f;
    Engine::InputFrame Input;
    uint64_t Hash = 0;
};

struct Recording {
    uint64_t Seed = 1;
    std::string Scene;
    std::vector<std::pair<std::string, Engine::StoredValue>> Saves;
    std::vector<std::pair<std::string, Engine::StoredValue>> Preferences;
    std::vector<ReplayFrame> Frames;
};

// The stores' values as a recording keeps them, and put back into (empty) stores.
void CaptureStores(const Engine::SaveStore& saves, const Engine::PreferenceStore& preferences, Recording& out);
void RestoreStores(const Recording& recording, Engine::SaveStore& saves, Engine::PreferenceStore& preferences);

// Largest replay file read: about an hour of frames.
inline constexpr size_t MaxReplayBytes = 256u * 1024u * 1024u;
// Longest line of a replay file (a frame line takes about a hundred bytes; a stored string value
// may take more), and most frames read.
inline constexpr size_t MaxReplayLineBytes = 1024u * 1024u;
inline constexpr size_t MaxReplayFrames = 4u * 60u * 60u * 60u;

// Reads a recording; false with a message naming the file and the line for a missing, damaged,
// truncated or foreign file.
bool ReadRecording(const std::string& path, Recording& out, std::string& error);

// Writes a recording as the session goes: the header at Open, one line per frame, the end line
// at Close (a run killed before Close leaves a file without it, which reads as truncated).
class RecordingWriter {
public:
    bool Open(const std::string& path, const Recording& header, std::string& error);
    void Frame(const ReplayFrame& frame);
    // False when any write failed.
    bool Close();
    bool IsOpen() const { return _out.is_open(); }

private:
    std::ofstream _out;
    int64_t _frames = 0;
};

// An input source that hands out the frames it is given, and remembers the last one handed out
// (the recorder wraps the real source with it).
class RecordingInput final : public Engine::InputSource {
public:
    explicit RecordingInput(Engine::InputSource* inner = nullptr) : _inner(inner) {}
    void SetInner(Engine::InputSource* inner) { _inner = inner; }
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;
    const Engine::InputFrame& Last() const { return _last; }

private:
    Engine::InputSource* _inner;
    Engine::InputFrame _last;
};

// Plays a recording's input frames in order (then empty frames).
class ReplayInput final : public Engine::InputSource {
public:
    explicit ReplayInput(const Recording& recording) : _recording(recording) {}
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

private:
    const Recording& _recording;
    size_t _next = 0;
};

}  // namespace Arcade
