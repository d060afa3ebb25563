// Scene-file registration of the audio module.
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeBuilder.h"

namespace Engine {

// Only settings are registered as fields. The source's running state (voice id, request count,
// streak) is left out, so it starts from its defaults in a newly made source.
void RegisterAudioTypes(TypeRegistry& r) {
    r.Asset<AudioClip>("AudioClip")
        .Field(
            "Path",
            [](const AudioClip& c) {
                return ContentPath{c.SourcePath(), {}};
            },
            [](AudioClip& c, const ContentPath& path) {
                // An empty path leaves the clip as it is, so a clip without a file does not try to
                // load one.
                if (!path.Path.empty()) c.LoadFile(path);
            })
        .Field("MaxVoices", &AudioClip::MaxVoices)
        .Range(0, 64)
        .Field("MinGap", &AudioClip::MinGap)
        .Range(0, 10);
    // Both enum values are listed by hand, so a new AudioGroup needs an entry here as well as a
    // higher AudioGroupCount.
    r.Enum<AudioGroup>("AudioGroup", {{"Effects", AudioGroup::Effects}, {"Music", AudioGroup::Music}});
    // The strings are separate from the C++ names: renaming a member does not rename its entry
    // here.
    r.Component<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Range(0, 1)
        .Field("Pitch", &AudioSource::Pitch)
        .Range(-3, 3)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("Mute", &AudioSource::Mute)
        .Field("Group", &AudioSource::Group)
        .Field("PlaysWhilePaused", &AudioSource::PlaysWhilePaused)
        .Field("StreakSemitones", &AudioSource::StreakSemitones)
        .Range(0, 12)
        .Field("StreakMaxSteps", &AudioSource::StreakMaxSteps)
        .Range(0, 48)
        .Field("StreakResetSeconds", &AudioSource::StreakResetSeconds)
        .Range(0, 10)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace Engine
