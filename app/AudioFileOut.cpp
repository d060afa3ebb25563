/*
 * Pulls sound from the mixer for each frame's time and appends it to a WAV file.
 */
#include "AudioFileOut.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace Arcade {

bool AudioFileOut::Open(const std::string& path, std::string& error) {
    _carry = 0.0;
    if (_writer.Open(path, SampleRate, 2, error)) return true;
    error = "--audio-out: " + error;
    return false;
}

void AudioFileOut::Pump(double seconds) {
    if (!IsOpen() || !(seconds > 0.0)) return;
    // Calls of 1/16 s want 2756.25 samples each: three mix 2756, and the fourth, with 0.75
    // carried, mixes 2757.
    const double wanted = seconds * SampleRate + _carry;
    const double frames = std::floor(wanted);
    _carry = wanted - frames;
    Engine::AudioMixer::Instance().Mix(_buffer, static_cast<int>(frames), SampleRate);
    _writer.Append(_buffer);
}

bool AudioFileOut::Close() { return _writer.Close(); }

}  // namespace Arcade
