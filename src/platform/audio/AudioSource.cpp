/*
 * Turns play requests into voices for the shared mixer. Play and PlayOneShot both build a Voice
 * from the source's fields, set its streak pitch and hand it over, but only Play keeps the id that
 * comes back. Stop, IsPlaying and the disable and destroy hooks therefore reach that one voice,
 * while one-shots run on by themselves. The vibration record at the end is separate, process-wide
 * state.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace Engine {

void AudioSource::Start() {
    if (PlayOnAwake && Clip) Play();
}

Voice AudioSource::MakeVoice(AudioClip* clip, float volume) {
    Voice v;
    v.Clip = clip;
    v.Source = this;
    // A muted source still starts a voice, at volume 0, so Play gets an id and IsPlaying can
    // answer as usual.
    v.Volume = Mute ? 0.0f : volume;
    v.Pitch = Pitch;
    v.Group = Group;
    v.PlaysWhilePaused = PlaysWhilePaused;
    return v;
}

// Counts as a play, so call it once per start. With Pitch 1 and StreakSemitones 2, the third quick
// play has step 2 and returns 2^(4/12), about 1.26.
float AudioSource::StreakPitch() {
    if (StreakSemitones <= 0.0f) return Pitch;
    const double now = AudioMixer::Instance().Time();
    // A clock reading earlier than the last play also begins a new streak.
    const bool continues = now >= _lastPlay && now - _lastPlay <= static_cast<double>(StreakResetSeconds);
    _streak = continues ? std::min(_streak + 1, std::max(StreakMaxSteps, 0)) : 0;
    _lastPlay = now;
    return Pitch * std::exp2(StreakSemitones * static_cast<float>(_streak) / 12.0f);
}

void AudioSource::Play() {
    ++_playRequests;
    AudioMixer& mixer = AudioMixer::Instance();
    if (!Clip) {
        // Playing with no clip set silences what the source was playing.
        Stop();
        return;
    }
    Voice v = MakeVoice(Clip.Get(), Volume);
    v.Pitch = StreakPitch();
    v.Loop = Loop;
    // A start the clip's limits refuse leaves the playing voice alone.
    const uint64_t id = mixer.Play(v);
    if (id == 0) return;
    if (_voice) mixer.Stop(_voice);
    _voice = id;
}

void AudioSource::Stop() {
    if (_voice) AudioMixer::Instance().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const { return _voice && AudioMixer::Instance().IsPlaying(_voice); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    ++_playRequests;
    if (!clip) return;
    Voice v = MakeVoice(clip, Volume * volumeScale);
    v.Pitch = StreakPitch();
    v.OneShot = true;
    AudioMixer::Instance().Play(v);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

namespace Vibration {
namespace {
struct Record {
    std::vector<Request> Kept;
    std::size_t Total = 0;
    Record() { Kept.reserve(MaxKept); }  // made before the first request: a request never allocates
};
Record& TheRecord() {
    static Record record;
    return record;
}
// Binding this reference at start-up forces the static record to be built then, not inside the
// first request.
[[maybe_unused]] const Record& g_madeAtStart = TheRecord();
}  // namespace

void Vibrate(int milliseconds) {
    World* w = World::Current();
    Record& r = TheRecord();
    // Making room before the push keeps the size within the reserved capacity.
    if (r.Kept.size() == MaxKept) r.Kept.erase(r.Kept.begin());
    r.Kept.push_back({milliseconds, w ? w->FrameCount() : -1});
    ++r.Total;
}
const std::vector<Request>& Requests() { return TheRecord().Kept; }
std::size_t Total() { return TheRecord().Total; }
void Clear() {
    // Clearing a vector keeps its capacity, so later requests still need no allocation.
    TheRecord().Kept.clear();
    TheRecord().Total = 0;
}
}  // namespace Vibration

}  // namespace Engine
