#pragma once
// Mixes the playing voices into a buffer. Pull-based and main-thread only: the front end calls
// Mix each frame for the time that passed and queues the result on the audio device (or writes it
// to a file); without either it calls Advance so playback time moves on and voices end. One
// process-wide mixer, like the log sink.
//
// The signal path: every voice goes to its group's bus (effects or music) at its volume. The
// music bus is ducked a little while the effects bus is loud, each bus is scaled by its group
// volume, the sum by the master volume, and a soft limiter keeps the sum inside -1..1 without the
// edges of a hard clip. Every change of level that could click (stop, steal, pause, a group
// switched off) is a short ramp instead of a jump.
//
// Limits per clip (AudioClip::MaxVoices, MinGap) keep a burst of the same sound from piling up:
// a start sooner than MinGap after the last one of that clip is dropped, and a start beyond
// MaxVoices fades out the oldest voice of the clip.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

class AudioClip;
class AudioSource;

enum class AudioGroup : uint8_t { Effects = 0, Music = 1 };
inline constexpr int AudioGroupCount = 2;

struct Voice {
    Ref<AudioClip> Clip;
    Ref<AudioSource> Source;  // empty for fire-and-forget one-shots of destroyed sources
    double Position = 0.0;    // in clip frames
    float Volume = 1.0f;
    float Pitch = 1.0f;  // playback rate; negative plays backwards
    bool Loop = false;
    bool OneShot = false;
    AudioGroup Group = AudioGroup::Effects;
    bool PlaysWhilePaused = false;  // interface sounds: heard over the pause panel
    uint64_t Id = 0;
    // After a stop or a steal the voice fades from 1 to 0 (FadeSeconds), then ends.
    bool Stopping = false;
    float Fade = 1.0f;
};

class AudioMixer {
public:
    static constexpr float FadeSeconds = 0.005f;      // stop, steal and restart ramps
    static constexpr float PauseRampSeconds = 0.02f;  // pause, focus and group-volume ramps
    static constexpr float LimiterKnee = 0.8f;        // the limiter is transparent below this level
    static constexpr float LimiterCeiling = 0.98f;    // ...and never reaches this one
    // Voices at once, all clips together. Beyond it a start first drops voices already fading
    // out, then the oldest voice that does not loop. It also bounds the voices of a world stepped without any
    // mixing (tests, tools), whose voices never end. Room for them is kept from the start, so
    // starting a voice never allocates.
    static constexpr size_t MaxVoicesInAll = 64;

    AudioMixer();

    static AudioMixer& Instance();

    // The voice's id, or 0 when its clip's MinGap refused it.
    uint64_t Play(Voice voice);
    // Fades the voice out (it is no longer "playing" from now on).
    void Stop(uint64_t id);
    bool IsPlaying(uint64_t id) const;
    // Voices playing; those fading out after a stop are not counted.
    size_t VoiceCount() const;
    const std::vector<Voice>& Voices() const { return _voices; }
    // Ends every voice at once, clears the limits' memory and settles every ramp and the ducking
    // (a new run, a test).
    void StopAll();

    // Adds `frames` stereo frames at `sampleRate` into `out` (interleaved L R; resized and zeroed
    // first) and moves every voice on.
    void Mix(std::vector<float>& out, int frames, int sampleRate);
    // Moves voices on without producing sound.
    void Advance(double seconds, int sampleRate = 44100);

    // Group volumes, 0..1 (1 by default); a change ramps in over PauseRampSeconds.
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const { return _groupTarget[static_cast<size_t>(group)]; }
    // The game's pause: voices that do not play while paused fade out and hold their place.
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    // The window has lost focus: everything fades out and holds its place.
    void SetSuspended(bool suspended) { _suspended = suspended; }

    // Seconds of sound mixed or advanced, paused or not: the clock of MinGap and pitch streaks.
    double Time() const { return _time; }

    // What the limiter saw since the last ResetMeters: the largest absolute value of the sum
    // before it, and how many output samples it had to bend (above LimiterKnee).
    float PeakBeforeLimiter() const { return _peakBefore; }
    uint64_t LimitedSamples() const { return _limited; }
    void ResetMeters();

    float MasterVolume = 1.0f;
    // How far loud effects pull the music down (0.3: to 70 %), and the effects level at which
    // the full depth is reached.
    float DuckDepth = 0.3f;
    float DuckFullLevel = 0.2f;

private:
    void Render(float* out, int frames, int sampleRate);
    static float Limit(float x);

    std::vector<Voice> _voices;
    // When each clip last started, for its MinGap (weak: a clip that goes drops out).
    std::vector<std::pair<Ref<AudioClip>, double>> _lastStarts;
    uint64_t _nextId = 1;
    double _time = 0.0;
    bool _paused = false;
    bool _suspended = false;
    float _pauseGain = 1.0f;
    float _suspendGain = 1.0f;
    std::array<float, AudioGroupCount> _groupTarget{1.0f, 1.0f};
    std::array<float, AudioGroupCount> _groupGain{1.0f, 1.0f};
    float _duckEnvelope = 0.0f;
    float _peakBefore = 0.0f;
    uint64_t _limited = 0;
    std::vector<float> _buses;  // scratch: effects, music and interface buses, one frame each
};

}  // namespace Engine
