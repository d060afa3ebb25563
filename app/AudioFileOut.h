#pragma once
// --audio-out: the mixer's output written to a WAV file instead of a device. Each frame mixes
// exactly the sound of the frame's time (the fraction of a sample left over is carried to the
// next frame), so a fixed-step run writes the same file every time, with or without a window.
#include <string>
#include <vector>

#include "platform/audio/WavWriter.h"

namespace Arcade {

class AudioFileOut {
public:
    static constexpr int SampleRate = 44100;  // 16-bit stereo

    // False with a reason when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _writer.IsOpen(); }
    // Mixes `seconds` of sound and appends it.
    void Pump(double seconds);
    // Completes the file; false when it could not all be written.
    bool Close();
    double SecondsWritten() const { return static_cast<double>(_writer.FramesWritten()) / SampleRate; }

private:
    Engine::WavWriter _writer;
    std::vector<float> _buffer;
    double _carry = 0.0;  // samples owed to the next frame
};

}  // namespace Arcade
