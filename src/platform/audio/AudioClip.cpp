/*
 * Holds decoded sound samples and fills them from a WAV file, from a generated tone or from the
 * caller. LoadFile reads the whole file, DecodeWav turns its bytes into interleaved floats in
 * local variables, and the clip takes them over only when decoding succeeds. On failure the clip
 * becomes a short silent placeholder, so code that plays it needs no special case.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/math/PortableMath.h"
#include "platform/math/Scalar.h"

namespace Engine {

// A rate or channel count of zero or less falls back to 44100 or 1, which keeps the divisions in
// MonoAt and Length valid.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : Asset(std::move(name)),
      _samples(std::move(samples)),
      _sampleRate(sampleRate > 0 ? sampleRate : 44100),
      _channels(channels > 0 ? channels : 1) {}

float AudioClip::MonoAt(size_t frame) const {
    // SampleAt in the mixer relies on this zero when it asks for the frame after the last one.
    if (frame >= Frames()) return 0.0f;
    float sum = 0.0f;
    const size_t c = static_cast<size_t>(_channels);
    // Samples are interleaved: frame 3 of a stereo clip is the mean of samples 6 and 7.
    for (size_t i = 0; i < c; ++i) sum += _samples[frame * c + i];
    return sum / static_cast<float>(c);
}

namespace {

// WAVE numbers are little-endian; building them byte by byte works on any host and at any
// alignment.
uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Decodes a WAVE file's bytes; false with a reason for anything it cannot read.
bool DecodeWav(const std::vector<uint8_t>& b, std::vector<float>& out, int& rate, int& channels, std::string& error) {
    // Walks the chunks from byte 12, remembers the format from "fmt " and stops at the first
    // "data" chunk, so the format has to come first. `out`, `rate` and `channels` may already be
    // changed when it returns false.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, bits = 0;
    bool haveFormat = false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = U32(b.data() + pos + 4);
        const size_t body = pos + 8;
        // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap, whereas
        // adding a huge size to an offset could.
        if (size > b.size() - body) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            format = U16(b.data() + body);
            channels = U16(b.data() + body + 2);
            rate = static_cast<int>(U32(b.data() + body + 4));
            bits = U16(b.data() + body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            // A stored rate above 2147483647 turns negative in the cast to int and is refused here
            // too.
            if (!haveFormat || channels <= 0 || rate <= 0) {
                error = "no usable format before the samples";
                return false;
            }
            const uint8_t* d = b.data() + body;
            const bool pcm = format == 1, ieee = format == 3;
            if (pcm && (bits == 8 || bits == 16 || bits == 32)) {
                // Bytes left over after the last whole sample are ignored: 1001 bytes of 16-bit
                // data give 500 samples.
                const size_t n = size / (bits / 8);
                out.resize(n);
                for (size_t i = 0; i < n; ++i) {
                    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255
                    // about 0.992; the wider formats are signed and only need scaling.
                    if (bits == 8) out[i] = (static_cast<float>(d[i]) - 128.0f) / 128.0f;
                    if (bits == 16) out[i] = static_cast<float>(static_cast<int16_t>(U16(d + 2 * i))) / 32768.0f;
                    if (bits == 32) out[i] = static_cast<float>(static_cast<int32_t>(U32(d + 4 * i))) / 2147483648.0f;
                }
            } else if (ieee && bits == 32) {
                out.resize(size / 4);
                for (size_t i = 0; i < out.size(); ++i) {
                    const uint32_t u = U32(d + 4 * i);
                    float f = 0;
                    std::memcpy(&f, &u, 4);
                    // A NaN or infinity in the file would spread through the mix, so it becomes
                    // silence.
                    out[i] = std::isfinite(f) ? f : 0.0f;
                }
            } else {
                error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits";
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length that the size does not count: after a 5-byte body
        // the next chunk starts 6 bytes on.
        pos = body + size + (size & 1);
    }
    error = "no sample data";
    return false;
}

}  // namespace

void AudioClip::LoadFile(const std::string& path) { LoadFile(ContentPath{path, path}); }

// Replaces the clip's samples whether or not the read succeeds. The content path is stored in both
// cases, so a scene that names a missing sound keeps that name.
void AudioClip::LoadFile(const ContentPath& path) {
    std::string text;
    const FileReadResult read = ReadWholeFile(path.File, ContentFolder::MaxMediaBytes, text);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    // Drops the first copy of the file before decoding, so a large sound is not held twice while
    // its samples are built.
    text = std::string();
    std::vector<float> samples;
    int rate = 0, channels = 0;
    std::string error = read.Ok() ? "" : "the file " + read.Reason;
    _sourcePath = path.Path;
    // After a failed read DecodeWav is not called, so `error` still holds the read's reason for
    // the log line.
    if (read.Ok() && DecodeWav(bytes, samples, rate, channels, error)) {
        _samples = std::move(samples);
        _sampleRate = rate;
        _channels = channels;
        _placeholder = false;
        return;
    }
    Log::Warning("Sound '" + path.Path + "' could not be read (" + error + "); it plays as silence");
    _sampleRate = 44100;
    _channels = 1;
    _samples.assign(441, 0.0f);  // 10 ms of silence: plays and ends like a real clip
    _placeholder = true;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
    auto clip = std::make_unique<AudioClip>();
    clip->Name = std::move(name);
    clip->LoadFile(path);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float amplitude,
                                           int sampleRate) {
    // Negative lengths give an empty clip and a partial last frame is cut; 0.5 s at 44100 Hz gives
    // 22050 frames.
    const auto frames = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) {
        s[i] = amplitude * Engine::PortableMath::Sin(2.0f * Engine::Pi * frequency * static_cast<float>(i) /
                                                     static_cast<float>(sampleRate));
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(s), sampleRate, 1);
}

}  // namespace Engine
