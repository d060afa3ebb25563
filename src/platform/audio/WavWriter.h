#pragma once
// Writes 16-bit PCM RIFF/WAVE files: whole clips at once (the sound generator) or a stream of
// mixed output appended frame by frame (--audio-out), whose header is completed on Close.
// Samples are clamped to -1..1 and rounded to the nearest step.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Engine {

class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // False with a reason when the file cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    // Interleaved samples, a whole number of frames.
    void Append(const float* samples, size_t count);
    void Append(const std::vector<float>& samples) { Append(samples.data(), samples.size()); }
    // Writes the sizes into the header; false when anything failed to reach the file.
    bool Close();
    bool IsOpen() const { return _file != nullptr; }
    uint64_t FramesWritten() const { return _channels > 0 ? _samples / static_cast<uint64_t>(_channels) : 0; }

    // A whole file in one call.
    static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels,
                      std::string& error);

private:
    std::FILE* _file = nullptr;
    std::string _path;
    int _channels = 1;
    uint64_t _samples = 0;
    bool _failed = false;
    std::vector<uint8_t> _bytes;
};

}  // namespace Engine
