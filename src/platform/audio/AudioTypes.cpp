// Scene-file registration of the audio module.
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& r) {
    r.Asset<AudioClip>("AudioClip")
        .Field(
            "Path",
            [](const AudioClip& c) {
                return ContentPath{c.SourcePath(), {}};
            },
            [](AudioClip& c, const ContentPath& path) {
                if (!path.Path.empty()) c.LoadFile(path);
            });
    r.Component<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Range(0, 1)
        .Field("Pitch", &AudioSource::Pitch)
        .Range(-3, 3)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("Mute", &AudioSource::Mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace Engine
