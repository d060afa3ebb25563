/*
 * Writes float samples to disk as 16-bit PCM. Open puts down a header with zero sizes, Append
 * converts and counts samples, and Close seeks back to fill in the sizes, so the output must be
 * seekable. A failed write sets a flag that stays set until the next successful Open, and Close is
 * what reports it.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Shifting puts the low byte first whatever the machine's byte order, as WAV requires: 0x12345678
// becomes 78 56 34 12.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// The 44-byte header of a 16-bit PCM file with `dataBytes` of samples.
void Header(uint8_t* h, int sampleRate, int channels, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, static_cast<uint16_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400, with 4 bytes per frame
    // below.
    Put32(h + 28, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(h + 32, static_cast<uint16_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

int16_t ToPcm(float s) {
    // Must come before the clamp, which lets NaN through. Infinities become silence too, not full
    // scale.
    if (!std::isfinite(s)) s = 0.0f;
    s = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends symmetric: 1 gives 32767, -1 gives -32767, and 0.5 gives
    // 16384.
    return static_cast<int16_t>(std::lround(s * 32767.0f));
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    Close();
    if (sampleRate <= 0 || channels <= 0 || channels > 8) {
        error = "a sound file needs a sample rate and 1 to 8 channels";
        return false;
    }
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    _path = path;
    _channels = channels;
    _samples = 0;
    _failed = false;
    uint8_t header[44];
    Header(header, sampleRate, channels, 0);
    // A short write here does not fail Open; it shows up in the result of Close.
    _failed = std::fwrite(header, 1, sizeof header, _file) != sizeof header;
    // The rate is kept in the header written above; Close rewrites only the sizes.
    return true;
}

void WavWriter::Append(const float* samples, size_t count) {
    if (!_file || count == 0) return;
    // The buffer is kept between calls, so appending blocks of a steady size reuses its memory.
    _bytes.resize(count * 2);
    for (size_t i = 0; i < count; ++i) Put16(_bytes.data() + 2 * i, static_cast<uint16_t>(ToPcm(samples[i])));
    if (std::fwrite(_bytes.data(), 1, _bytes.size(), _file) != _bytes.size()) _failed = true;
    _samples += count;
}

bool WavWriter::Close() {
    // Closing again repeats the last result, which lets the destructor run after an explicit
    // Close.
    if (!_file) return !_failed;
    // A RIFF size is 32 bits: past 4 GB the header says the most it can.
    const uint64_t bytes = std::min<uint64_t>(_samples * 2, 0xFFFFFFFFull - 36);
    uint8_t size[4];
    Put32(size, static_cast<uint32_t>(36 + bytes));
    // Offsets 4 and 40 are where Header puts the two sizes; keep them in step.
    if (std::fseek(_file, 4, SEEK_SET) != 0 || std::fwrite(size, 1, 4, _file) != 4) _failed = true;
    Put32(size, static_cast<uint32_t>(bytes));
    if (std::fseek(_file, 40, SEEK_SET) != 0 || std::fwrite(size, 1, 4, _file) != 4) _failed = true;
    // fclose flushes what is still buffered, so a full disk may only show here.
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
    return !_failed;
}

bool WavWriter::Write(const std::string& path, const std::vector<float>& samples, int sampleRate, int channels,
                      std::string& error) {
    WavWriter writer;
    if (!writer.Open(path, sampleRate, channels, error)) return false;
    writer.Append(samples);
    // Closed explicitly because the destructor would drop the result.
    if (!writer.Close()) {
        error = "could not write all of '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine
