#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlAudio.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// With the dummy driver (or none at all) the device may or may not open; either way sound
// never blocks the game and playback time moves on.
TEST(AudioDevice, PlaybackEndsWhetherOrNotADeviceOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioMixer::Instance().StopAll();
    Testing::TestWorld tw;
    AudioClip* clip = tw.World().Assets().Add(AudioClip::Tone("Click", 880.0f, 0.05f));
    auto& source = tw.Create("Speaker").AddComponent<AudioSource>();
    source.Clip = clip;
    source.PlayOnAwake = false;

    Arcade::SdlAudio audio;
    LogCapture log;
    const bool open = audio.Open();
    EXPECT_EQ(open, audio.IsOpen());
    if (!open) {
        EXPECT_EQ(log.Lines().size(), 1u) << "one line says sound is off";
    }
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    for (int i = 0; i < 30 && source.IsPlaying(); ++i) audio.Pump(1.0 / 60.0);
    EXPECT_FALSE(source.IsPlaying());
    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
}

}  // namespace
