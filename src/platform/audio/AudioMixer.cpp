/*
 * Mixes the playing voices into interleaved stereo. Play appends a voice to _voices and Stop only
 * marks it; Render moves the voices along, fades out the marked ones and removes those that have
 * finished. Mix calls Render with a buffer, while Advance calls it without one, so voices still
 * progress and end when nothing is heard. Render also moves _time, the clock against which Play
 * measures a clip's MinGap. Setters give targets for volume, and Render ramps toward them to avoid
 * clicks.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/PortableMath.h"

namespace Engine {

namespace {

// Moves `value` toward `target` by at most `step`.
float Toward(float value, float target, float step) {
    // The min and max stop it from overshooting: 0.95 toward 1 by 0.1 gives 1.
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

// The clip's value at a fractional frame, linearly between neighbours; a looping clip's last
// frame leads back to its first, so the loop point has no step.
float SampleAt(const AudioClip& clip, double position, bool loop) {
    const size_t frames = clip.Frames();
    const auto i0 = static_cast<size_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(i0));
    const float a = clip.MonoAt(i0);
    if (t == 0.0f) return a;
    // In a looping clip of 10 frames, position 9.25 blends three parts of frame 9 with one part of
    // frame 0. Without looping the neighbour is frame 10, which MonoAt reads as 0, so the end
    // slopes to silence.
    const size_t i1 = i0 + 1 < frames ? i0 + 1 : (loop ? 0 : frames);
    return a + (clip.MonoAt(i1) - a) * t;
}

}  // namespace

AudioMixer::AudioMixer() {
    // Play makes room before it appends, so the list stays within this reserve and starting a
    // sound does not reallocate it.
    _voices.reserve(MaxVoicesInAll + 1);
    _lastStarts.reserve(64);
}

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

// Returns the new voice's id, or 0 when the clip started less than MinGap seconds ago. A voice
// without a clip still gets an id, and the next Render removes it.
uint64_t AudioMixer::Play(Voice voice) {
    if (const AudioClip* clip = voice.Clip.Get()) {
        std::erase_if(_lastStarts, [](const auto& entry) { return !entry.first; });
        auto last = std::find_if(_lastStarts.begin(), _lastStarts.end(),
                                 [&](const auto& entry) { return entry.first.Get() == clip; });
        // With a MinGap of 0.05 and a last start at 2.00, a start at 2.03 is refused and one at
        // 2.06 plays. A refused start leaves the recorded time alone, so repeated attempts do not
        // prolong the gap.
        if (last != _lastStarts.end() && clip->MinGap > 0.0f && _time - last->second < clip->MinGap) return 0;
        if (clip->MaxVoices > 0) {
            // Oldest first: voices are kept in the order they started.
            auto count = static_cast<int>(std::count_if(
                _voices.begin(), _voices.end(), [&](const Voice& v) { return v.Clip.Get() == clip && !v.Stopping; }));
            // Fades out just enough voices to make room for the new one: with MaxVoices 3 and
            // three playing, the oldest is marked and the count drops to 2.
            for (Voice& v : _voices) {
                if (count < clip->MaxVoices) break;
                if (v.Clip.Get() != clip || v.Stopping) continue;
                v.Stopping = true;
                --count;
            }
        }
        if (last != _lastStarts.end()) {
            last->second = _time;
        } else {
            _lastStarts.emplace_back(Ref<AudioClip>(const_cast<AudioClip*>(clip)), _time);
        }
    }
    // Voices that are fading still occupy a place here, unlike in the clip's own limit above. The
    // one dropped is cut off without a fade.
    if (_voices.size() >= MaxVoicesInAll) {
        // Voices fading out go first (they are on their way out), then the oldest that does not
        // loop (a music loop outlives any burst of effects), then the oldest of all.
        auto drop = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.Stopping; });
        if (drop == _voices.end()) {
            drop = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.Loop; });
        }
        if (drop == _voices.end()) drop = _voices.begin();
        _voices.erase(drop);
    }
    voice.Id = _nextId++;
    // Whatever the caller left in these fields is overwritten, so a reused Voice value starts at
    // full level.
    voice.Stopping = false;
    voice.Fade = 1.0f;
    _voices.push_back(voice);
    return voice.Id;
}

void AudioMixer::Stop(uint64_t id) {
    for (Voice& v : _voices) {
        // The voice stays in the list until Render has faded it out. Fading stands still while the
        // voice is held by a pause, so it is removed only after the sound resumes.
        if (v.Id == id) v.Stopping = true;
    }
}

bool AudioMixer::IsPlaying(uint64_t id) const {
    // A stopped voice counts as not playing at once, even while its fade is still audible.
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.Id == id && !v.Stopping; });
}

size_t AudioMixer::VoiceCount() const {
    return static_cast<size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.Stopping; }));
}

// Cuts everything without fades and jumps each gain to its target, so the next sound does not
// begin in the middle of an old ramp. Forgetting the last starts lets a clip play again at once
// despite its MinGap. Ids keep counting, so an old id does not match a new voice.
void AudioMixer::StopAll() {
    _voices.clear();
    _lastStarts.clear();
    _pauseGain = _paused ? 0.0f : 1.0f;
    _suspendGain = _suspended ? 0.0f : 1.0f;
    _groupGain = _groupTarget;
    _duckEnvelope = 0.0f;
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
    // std::clamp would let a NaN through, so values that are not finite become 0 first.
    _groupTarget[static_cast<size_t>(group)] = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
}

void AudioMixer::ResetMeters() {
    _peakBefore = 0.0f;
    _limited = 0;
}

float AudioMixer::Limit(float x) {
    const float a = std::fabs(x);
    if (a <= LimiterKnee) return x;
    // Above the knee the level bends smoothly toward the ceiling (the same slope at the knee).
    constexpr float range = LimiterCeiling - LimiterKnee;
    // Tanh stays within 1, so the result does not pass the ceiling. An input one `range` above the
    // knee comes out about 0.76 of the way from knee to ceiling.
    const float bent = LimiterKnee + range * Engine::PortableMath::Tanh((a - LimiterKnee) / range);
    return x < 0 ? -bent : bent;
}

// Adds to `out` rather than overwriting it, so the caller has to clear the buffer or want its
// contents kept. `out` holds two floats per frame; when it is null, positions, fades and the clock
// move but no sound is computed.
void AudioMixer::Render(float* out, int frames, int sampleRate) {
    if (frames <= 0 || sampleRate <= 0) return;
    const auto n = static_cast<size_t>(frames);
    const auto rate = static_cast<float>(sampleRate);
    // Scratch, one frame each: pause gain, suspend gain, effects, music and interface buses.
    _buses.assign(n * 5, 0.0f);
    float* pause = _buses.data();
    float* suspend = pause + n;
    float* effects = suspend + n;
    float* music = effects + n;
    float* interface = music + n;
    const float rampStep = 1.0f / (PauseRampSeconds * rate);
    // Worked out once per frame up front, so that all voices in the block share the same ramps.
    for (size_t i = 0; i < n; ++i) {
        _pauseGain = Toward(_pauseGain, _paused ? 0.0f : 1.0f, rampStep);
        _suspendGain = Toward(_suspendGain, _suspended ? 0.0f : 1.0f, rampStep);
        pause[i] = _pauseGain;
        suspend[i] = _suspendGain;
    }
    const float fadeStep = 1.0f / (FadeSeconds * rate);
    for (Voice& v : _voices) {
        const AudioClip* clip = v.Clip.Get();
        if (!clip || clip->Frames() == 0) {
            v.Stopping = true;
            v.Fade = 0.0f;
            continue;
        }
        // A 22050 Hz clip at pitch 1 on a 44100 Hz output moves half a frame per output frame. A
        // negative pitch plays backwards.
        const double step = static_cast<double>(clip->SampleRate()) / static_cast<double>(sampleRate) * v.Pitch;
        const auto length = static_cast<double>(clip->Frames());
        float volume = v.Volume;
        // A voice that is not a one-shot follows its source's volume and mute while it plays; once
        // the source is gone, the voice's own volume applies.
        if (const AudioSource* s = v.Source.Get(); s && !v.OneShot) volume = s->Mute ? 0.0f : s->Volume;
        float* bus = v.Group == AudioGroup::Music ? music : (v.PlaysWhilePaused ? interface : effects);
        for (size_t i = 0; i < n; ++i) {
            const float gain = suspend[i] * (v.PlaysWhilePaused ? 1.0f : pause[i]);
            if (gain <= 0.0f) continue;  // held in place until the pause ends
            if (v.Position < 0.0 || v.Position >= length) {
                if (!v.Loop) {
                    v.Stopping = true;
                    v.Fade = 0.0f;
                    break;
                }
                // fmod keeps the sign of its input, so the length is added and the remainder taken
                // again: with 100 frames, -30 becomes 70 and 230 becomes 30.
                v.Position = std::fmod(std::fmod(v.Position, length) + length, length);
            }
            if (v.Stopping) {
                v.Fade -= fadeStep;
                if (v.Fade <= 0.0f) {
                    v.Fade = 0.0f;
                    break;
                }
            }
            if (out) bus[i] += SampleAt(*clip, v.Position, v.Loop) * volume * v.Fade * gain;
            v.Position += step;
        }
    }
    // Removal waits until the loop over the voices is done. The end test also catches a voice
    // whose last step in this block took it past the end, so it does not count as playing until
    // the next block.
    std::erase_if(_voices, [](const Voice& v) {
        const AudioClip* clip = v.Clip.Get();
        const bool ended =
            !v.Loop && (v.Position < 0.0 || v.Position >= static_cast<double>(clip ? clip->Frames() : 0));
        return !clip || ended || (v.Stopping && v.Fade <= 0.0f);
    });
    // The clock runs during pauses as well, so a clip's MinGap can elapse while the game is
    // paused.
    _time += static_cast<double>(frames) / static_cast<double>(sampleRate);
    if (!out) {
        _groupGain = _groupTarget;
        return;
    }
    // The ducking follows the effects' level: quick to fall (10 ms), slow to give back (300 ms).
    const float attack = 1.0f - std::exp(-1.0f / (0.01f * rate));
    // Each factor closes about 63% of the gap to the level within its time: 441 frames for the
    // attack and 13230 for the release at 44100 Hz.
    const float release = 1.0f - std::exp(-1.0f / (0.3f * rate));
    auto& effectsGain = _groupGain[static_cast<size_t>(AudioGroup::Effects)];
    auto& musicGain = _groupGain[static_cast<size_t>(AudioGroup::Music)];
    for (size_t i = 0; i < n; ++i) {
        effectsGain = Toward(effectsGain, _groupTarget[static_cast<size_t>(AudioGroup::Effects)], rampStep);
        musicGain = Toward(musicGain, _groupTarget[static_cast<size_t>(AudioGroup::Music)], rampStep);
        // Interface sounds share the effects volume. The level is taken after that gain, so
        // effects turned down to 0 do not duck the music.
        const float e = (effects[i] + interface[i]) * effectsGain;
        const float level = std::fabs(e);
        _duckEnvelope += (level - _duckEnvelope) * (level > _duckEnvelope ? attack : release);
        // At half of DuckFullLevel the music loses half of DuckDepth; at or above the full level
        // it loses all of it and no more.
        const float duck = 1.0f - DuckDepth * std::min(1.0f, _duckEnvelope / DuckFullLevel);
        const float sum = (e + music[i] * musicGain * duck) * MasterVolume;
        const float a = std::fabs(sum);
        // Measured before the limiter, so the meter shows how far the mix overshot. A sum that is
        // not finite is recorded as a huge peak and played as silence.
        _peakBefore = std::max(_peakBefore, std::isfinite(a) ? a : 1e9f);
        if (a > LimiterKnee) ++_limited;
        const float y = std::isfinite(sum) ? Limit(sum) : 0.0f;
        out[2 * i] += y;
        out[2 * i + 1] += y;
    }
}

void AudioMixer::Mix(std::vector<float>& out, int frames, int sampleRate) {
    frames = std::max(frames, 0);
    // The buffer gets its full length even when the rate is unusable, so the caller then receives
    // silence.
    out.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (sampleRate <= 0) return;
    Render(out.data(), frames, sampleRate);
}

void AudioMixer::Advance(double seconds, int sampleRate) {
    if (seconds <= 0 || sampleRate <= 0) return;
    // Only whole frames count: 0.0167 s at 48000 Hz is 801.6 frames and advances the voices and
    // the clock by 801.
    Render(nullptr, static_cast<int>(seconds * sampleRate), sampleRate);
}

}  // namespace Engine
