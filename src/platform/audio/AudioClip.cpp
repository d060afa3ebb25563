#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : Asset(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate > 0 ? sampleRate : 44100),
      _channels(channels > 0 ? channels : 1) {}

float AudioClip::MonoAt(size_t frame) const {
    if (frame >= Frames()) return 0.0f;
    float sum = 0.0f;
    const size_t c = static_cast<size_t>(_channels);
    for (size_t i = 0; i < c; ++i) sum += _samples[frame * c + i];
    return sum / static_cast<float>(c);
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float amplitude,
                                           int sampleRate) {
    const auto frames = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) {
        s[i] = amplitude * std::sin(2.0f * Mathf::PI * frequency * static_cast<float>(i) / static_cast<float>(sampleRate));
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(s), sampleRate, 1);
}

}  // namespace Engine
