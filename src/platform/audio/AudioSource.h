#pragma once
// Plays a clip. Play() restarts it from the beginning; PlayOneShot layers a clip over whatever
// plays (it keeps playing if the source is destroyed). Silent when there is no audio device:
// playback time still moves on (see AudioMixer).
//
// A streak (StreakSemitones > 0): each play within StreakResetSeconds of the one before is that
// many semitones higher, up to StreakMaxSteps steps; a longer pause starts again at Pitch. Time
// is the mixer's clock.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace Engine {

class AudioSource final : public Component {
public:
    Ref<AudioClip> Clip;
    float Volume = 1.0f;  // 0..1
    float Pitch = 1.0f;   // playback rate, -3..3
    bool Loop = false;
    bool PlayOnAwake = true;  // "play on start": plays when the component starts (before its first frame)
    bool Mute = false;
    AudioGroup Group = AudioGroup::Effects;
    // Heard while the game is paused (interface sounds); other sounds hold until it goes on.
    bool PlaysWhilePaused = false;
    float StreakSemitones = 0.0f;  // 0: no streak
    int StreakMaxSteps = 8;
    float StreakResetSeconds = 0.6f;

    void Play();
    void Stop();
    void Pause() { Stop(); }
    bool IsPlaying() const;
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // Times Play / PlayOneShot were asked for (tests and the overlay).
    int PlayRequests() const { return _playRequests; }
    // Steps of the running streak (0 at the first play of a streak).
    int StreakStep() const { return _streak; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Voice MakeVoice(AudioClip* clip, float volume);
    float StreakPitch();

    uint64_t _voice = 0;
    int _playRequests = 0;
    int _streak = 0;
    double _lastPlay = -1e9;
};

// Device feedback: vibration requests are recorded (the desktop has no vibrator; the overlay
// and tests read the record). Only the latest MaxKept are kept, oldest first, so a long session
// does not grow the record without end; Total() counts every request since the last Clear.
namespace Vibration {
inline constexpr std::size_t MaxKept = 64;
void Vibrate(int milliseconds);
struct Request {
    int Milliseconds = 0;
    int64_t Frame = -1;  // frame of the current world when asked, -1 without one
};
const std::vector<Request>& Requests();
std::size_t Total();
void Clear();
}  // namespace Vibration

}  // namespace Engine
