#include "platform/audio/AudioSource.h"

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace Engine {

void AudioSource::Start() {
    if (PlayOnAwake && Clip) Play();
}

void AudioSource::Play() {
    ++_playRequests;
    AudioMixer& mixer = AudioMixer::Instance();
    if (_voice) mixer.Stop(_voice);
    _voice = 0;
    if (!Clip) return;
    Voice v;
    v.Clip = Clip;
    v.Source = this;
    v.Volume = Mute ? 0.0f : Volume;
    v.Pitch = Pitch;
    v.Loop = Loop;
    _voice = mixer.Play(v);
}

void AudioSource::Stop() {
    if (_voice) AudioMixer::Instance().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const { return _voice && AudioMixer::Instance().IsPlaying(_voice); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    ++_playRequests;
    if (!clip) return;
    Voice v;
    v.Clip = clip;
    v.Source = this;
    v.Volume = Mute ? 0.0f : Volume * volumeScale;
    v.Pitch = Pitch;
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
[[maybe_unused]] const Record& g_madeAtStart = TheRecord();
}  // namespace

void Vibrate(int milliseconds) {
    World* w = World::Current();
    Record& r = TheRecord();
    if (r.Kept.size() == MaxKept) r.Kept.erase(r.Kept.begin());
    r.Kept.push_back({milliseconds, w ? w->FrameCount() : -1});
    ++r.Total;
}
const std::vector<Request>& Requests() { return TheRecord().Kept; }
std::size_t Total() { return TheRecord().Total; }
void Clear() {
    TheRecord().Kept.clear();
    TheRecord().Total = 0;
}
}  // namespace Vibration

}  // namespace Engine
