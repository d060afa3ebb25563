#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace Engine {

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

uint64_t AudioMixer::Play(Voice voice) {
    voice.Id = _nextId++;
    _voices.push_back(voice);
    return voice.Id;
}

void AudioMixer::Stop(uint64_t id) {
    std::erase_if(_voices, [&](const Voice& v) { return v.Id == id; });
}

void AudioMixer::StopSource(const AudioSource& source, bool includeOneShots) {
    std::erase_if(_voices,
                  [&](const Voice& v) { return v.Source.Get() == &source && (includeOneShots || !v.OneShot); });
}

bool AudioMixer::IsPlaying(uint64_t id) const {
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.Id == id; });
}

void AudioMixer::Render(float* out, int frames, int sampleRate) {
    for (Voice& v : _voices) {
        const AudioClip* clip = v.Clip.Get();
        if (!clip || clip->Frames() == 0) {
            v.Position = -1.0;  // removed below
            continue;
        }
        const double step = static_cast<double>(clip->SampleRate()) / static_cast<double>(sampleRate) * v.Pitch;
        const auto length = static_cast<double>(clip->Frames());
        float volume = v.Volume;
        if (const AudioSource* s = v.Source.Get(); s && !v.OneShot) volume = s->Volume;
        for (int i = 0; i < frames; ++i) {
            if (v.Position < 0.0 || v.Position >= length) {
                if (!v.Loop) break;
                v.Position = std::fmod(std::fmod(v.Position, length) + length, length);
            }
            if (out) {
                const float s = clip->MonoAt(static_cast<size_t>(v.Position)) * volume * MasterVolume;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
            v.Position += step;
        }
    }
    std::erase_if(_voices, [](const Voice& v) {
        const AudioClip* clip = v.Clip.Get();
        return !clip || (!v.Loop && (v.Position < 0.0 || v.Position >= static_cast<double>(clip->Frames())));
    });
}

void AudioMixer::Mix(std::vector<float>& out, int frames, int sampleRate) {
    frames = std::max(frames, 0);
    out.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (sampleRate <= 0) return;
    Render(out.data(), frames, sampleRate);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds, int sampleRate) {
    if (seconds <= 0 || sampleRate <= 0) return;
    Render(nullptr, static_cast<int>(seconds * sampleRate), sampleRate);
}

}  // namespace Engine
