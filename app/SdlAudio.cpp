#include "SdlAudio.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace Arcade {

namespace {

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints some nine lines of its own to stderr while SDL
// probes it; the one line we log below says the same. Quiet its error printer when the library
// is there (SDL loads the same library, so the setting holds for it).
void QuietAlsa() {
#ifndef __EMSCRIPTEN__  // the browser's sound has no ALSA, and no libraries to load at run time
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: the handler stays set
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
    if (!symbol) return;
    SetHandler set = nullptr;
    std::memcpy(&set, &symbol, sizeof set);  // object to function pointer, as dlsym requires
    set(&IgnoreAlsaError);
#endif
}

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (_device) return true;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Engine::Log::Info(std::string("No audio: ") + SDL_GetError() + "; sound is off");
        return false;
    }
    _initialised = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        // An audio subsystem that starts is not a working device; only an open device counts.
        Engine::Log::Info(std::string("No audio device: ") + SDL_GetError() + "; sound is off");
        return false;
    }
    _rate = have.freq;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudio::Close() {
    if (_device) SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _initialised = false;
}

void SdlAudio::Pump(double seconds) {
    // With a device the queue sets the pace (fill up to the target); without one, real time does.
    Engine::AudioMixer& mixer = Engine::AudioMixer::Instance();
    if (!_device) {
        mixer.Advance(seconds, _rate);
        return;
    }
    // Keep roughly 60 ms in the device queue: enough to cover a slow frame, short enough to stay in sync.
    const auto queuedFrames = static_cast<int>(SDL_GetQueuedAudioSize(_device) / (sizeof(float) * 2));
    const int target = _rate * 6 / 100;
    const int frames = std::max(0, target - queuedFrames);
    if (frames == 0) return;
    mixer.Mix(_buffer, frames, _rate);
    SDL_QueueAudio(_device, _buffer.data(), static_cast<Uint32>(_buffer.size() * sizeof(float)));
}

}  // namespace Arcade
