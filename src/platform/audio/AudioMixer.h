#pragma once
// Mixes the playing voices into a buffer. Pull-based and main-thread only: the front end calls
// Mix each frame for the time that passed and queues the result on the audio device when one is
// open; without a device it still calls Mix (or Advance) so playback time moves on and voices
// end. One process-wide mixer, like the log sink.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

class AudioClip;
class AudioSource;

struct Voice {
    Ref<AudioClip> Clip;
    Ref<AudioSource> Source;  // empty for fire-and-forget one-shots of destroyed sources
    double Position = 0.0;    // in clip frames
    float Volume = 1.0f;
    float Pitch = 1.0f;  // playback rate; negative plays backwards
    bool Loop = false;
    bool OneShot = false;
    uint64_t Id = 0;
};

class AudioMixer {
public:
    static AudioMixer& Instance();

    uint64_t Play(Voice voice);
    void Stop(uint64_t id);
    void StopSource(const AudioSource& source, bool includeOneShots);
    bool IsPlaying(uint64_t id) const;
    size_t VoiceCount() const { return _voices.size(); }
    const std::vector<Voice>& Voices() const { return _voices; }

    // Adds `frames` stereo frames at `sampleRate` into `out` (interleaved L R; resized and zeroed
    // first) and moves every voice on. Master volume scales the result; output is clipped to -1..1.
    void Mix(std::vector<float>& out, int frames, int sampleRate);
    // Moves voices on without producing sound.
    void Advance(double seconds, int sampleRate = 44100);
    void StopAll() { _voices.clear(); }
    float MasterVolume = 1.0f;

private:
    void Render(float* out, int frames, int sampleRate);
    std::vector<Voice> _voices;
    uint64_t _nextId = 1;
};

}  // namespace Engine
