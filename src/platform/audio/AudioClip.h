#pragma once
// A sound: mono or stereo float samples at a sample rate. Clips are assets so sources and
// scene files can share and name them.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentFiles.h"

namespace Engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100, int channels = 1);

    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    // Sample frames (one value per channel each).
    size_t Frames() const { return _channels > 0 ? _samples.size() / static_cast<size_t>(_channels) : 0; }
    float Length() const {
        return _sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(_sampleRate) : 0.0f;
    }
    const std::vector<float>& Samples() const { return _samples; }
    // Mono value of frame `frame` (channels averaged); 0 outside the clip.
    float MonoAt(size_t frame) const;

    // A RIFF/WAVE file of 8-, 16- or 32-bit PCM or 32-bit float samples. A missing, damaged or
    // special file, or one larger than ContentFolder::MaxMediaBytes, gives one log line and a short
    // silent clip, never null.
    static std::unique_ptr<AudioClip> LoadWav(std::string name, const std::string& path);
    // Replaces the samples with a WAV file's (as LoadWav); the path is kept for saving.
    void LoadFile(const std::string& path);
    // The same for a file named by content: reads the resolved file, keeps the content path.
    void LoadFile(const ContentPath& path);
    const std::string& SourcePath() const { return _sourcePath; }
    bool IsPlaceholder() const { return _placeholder; }

    // Limits for sounds that can fire many times a second (see AudioMixer): at most MaxVoices of
    // this clip at once (0: no limit; a start beyond it fades out the oldest), and no start sooner
    // than MinGap seconds after the last one (0: none).
    int MaxVoices = 0;
    float MinGap = 0.0f;

    // A sine tone (tests, the demo's click).
    static std::unique_ptr<AudioClip> Tone(std::string name, float frequency, float seconds, float amplitude = 0.5f,
                                           int sampleRate = 44100);

private:
    std::vector<float> _samples;
    int _sampleRate = 44100;
    int _channels = 1;
    std::string _sourcePath;
    bool _placeholder = false;
};

}  // namespace Engine
