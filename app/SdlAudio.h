#pragma once
// The audio device: opens an SDL output device and queues the engine mixer's output each frame
// (no callback thread; everything stays on the main thread). Without a device — no sound card,
// SDL_AUDIODRIVER=dummy failing to open, or --headless — the mixer still advances so clips end.
#include <cstdint>
#include <string>
#include <vector>

namespace Arcade {

class SdlAudio {
public:
    ~SdlAudio();
    // Tries to open a device; false (one log line) when none opens. Safe to call without SDL video.
    bool Open();
    void Close();
    bool IsOpen() const { return _device != 0; }
    int SampleRate() const { return _rate; }
    // Tops the device queue up to about 60 ms of mixed sound; without a device advances the mixer by `seconds`.
    void Pump(double seconds);

private:
    uint32_t _device = 0;
    int _rate = 44100;
    bool _initialised = false;
    std::vector<float> _buffer;
};

}  // namespace Arcade
