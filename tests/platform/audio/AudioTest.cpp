/*
 * Follows a sound from the AudioSource component through the shared mixer, and checks the
 * vibration log and the WAVE reader beside it. Sources start voices in the mixer; the tests then
 * move time by hand with Advance or Mix and look at which voices are left. Clip and mix both run
 * at 1000 Hz, so one frame is one millisecond. The mixer and the vibration log outlive a test, so
 * the audio fixture stops all voices before and after, and the vibration tests clear the log
 * first. The reader tests need no mixer: they build files byte by byte and load them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class Audio : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    AudioMixer& mixer = AudioMixer::Instance();
    AudioClip* clip = nullptr;  // 0.1 s of a 100 Hz tone at 1000 Hz sampling: 100 frames

    void SetUp() override {
        mixer.StopAll();
        clip = tw.World().Assets().Add(AudioClip::Tone("Beep", 100.0f, 0.1f, 0.5f, 1000));
    }
    // TearDown runs before the fixture's members are destroyed, so no voice is left when the world
    // and the clip go.
    void TearDown() override { mixer.StopAll(); }

    AudioSource& Source(bool playOnAwake) {
        SceneObject& o = tw.Create("Speaker");
        auto& s = o.AddComponent<AudioSource>();
        // Set before the world first steps, because the start of the component is when this flag
        // is acted on.
        s.PlayOnAwake = playOnAwake;
        s.Clip = clip;
        return s;
    }
};

TEST_F(Audio, PlayRunsTheClipToItsEndAndRestartsFromTheBeginning) {
    AudioSource& s = Source(false);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    mixer.Advance(0.06, 1000);
    s.Play();  // from the beginning: a fresh 0.1 s
    // Without the restart the voice would be at 0.12 s by now, past the end of its 0.1 s.
    mixer.Advance(0.06, 1000);
    EXPECT_TRUE(s.IsPlaying()) << "restarted, so 0.04 s are left";
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "Play replaces the source's voice";
    // Together 0.11 s since the restart, just past the end.
    mixer.Advance(0.05, 1000);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(Audio, VolumeAndPitchShapeTheMix) {
    AudioSource& s = Source(false);
    s.Volume = 0.5f;
    s.Play();
    std::vector<float> out;
    // 100 frames are the whole clip, so this one call also brings the voice to its end.
    mixer.Mix(out, 100, 1000);
    float peak = 0;
    // The tone has only 10 samples per cycle, and none falls on the crest. The highest reaches
    // about 0.951 of the amplitude, so the peak is near 0.238 and not 0.25.
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Amplitude 0.5 at volume 0.5; the sampled sine peaks at sin(0.4 pi) of its amplitude.
    EXPECT_NEAR(peak, 0.25f * std::sin(0.4f * Engine::Pi), 1e-3f);
    EXPECT_FALSE(s.IsPlaying());

    s.Pitch = 2.0f;
    s.Play();
    // At double speed the clip takes 50 frames; the 51st is margin.
    mixer.Advance(0.051, 1000);
    EXPECT_FALSE(s.IsPlaying()) << "double speed: half the time";
}

TEST_F(Audio, PlayOnStartAndOneShotsLayerAndOutliveTheSource) {
    AudioSource& s = Source(true);
    EXPECT_FALSE(s.IsPlaying());
    tw.Step();
    EXPECT_TRUE(s.IsPlaying()) << "plays on start, before its first frame";
    s.PlayOneShot(clip, 0.5f);
    s.PlayOneShot(clip);
    EXPECT_EQ(mixer.VoiceCount(), 3u);
    s.Play();
    EXPECT_EQ(mixer.VoiceCount(), 3u) << "Play restarts its own voice, one-shots keep playing";
    // Only the voice started by Play belongs to the source and ends with it, which leaves the two
    // one-shots.
    tw.World().DestroyNow(s.Owner());
    EXPECT_EQ(mixer.VoiceCount(), 2u) << "one-shots keep playing after the source is gone";
    mixer.Advance(0.2, 1000);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(Audio, MissingClipIsSilentAndDestroyedClipEndsItsVoices) {
    AudioSource& s = Source(false);
    s.Clip = nullptr;
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    s.Clip = clip;
    s.Loop = true;
    s.Play();
    // Ten times the length of the clip, so the voice must have wrapped around.
    mixer.Advance(1.0, 1000);
    EXPECT_TRUE(s.IsPlaying()) << "a looping clip keeps playing";
    // Removing the asset destroys the clip while a voice still plays it. The next Mix has to
    // notice and drop the voice.
    tw.World().Assets().Remove("Beep");
    std::vector<float> out;
    mixer.Mix(out, 10, 1000);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(Vibration, RequestsAreRecordedWithTheirFrame) {
    Vibration::Clear();
    Testing::TestWorld tw;
    // Steps first so that the frame recorded is not simply the zero a fresh world might begin
    // with.
    tw.Step(3);
    Vibration::Vibrate(200);
    ASSERT_EQ(Vibration::Requests().size(), 1u);
    EXPECT_EQ(Vibration::Requests()[0].Milliseconds, 200);
    EXPECT_EQ(Vibration::Requests()[0].Frame, tw.World().FrameCount());
    Vibration::Clear();
    EXPECT_TRUE(Vibration::Requests().empty());
}

TEST(Vibration, KeepsOnlyTheLatestRequestsButCountsAll) {
    Vibration::Clear();
    const auto extra = 10;
    // Each request carries its own index as its length, so the values show which were dropped: 0
    // to 9 go, and 10 becomes the oldest kept.
    for (int i = 0; i < static_cast<int>(Vibration::MaxKept) + extra; ++i) Vibration::Vibrate(i);
    ASSERT_EQ(Vibration::Requests().size(), Vibration::MaxKept);
    EXPECT_EQ(Vibration::Requests().front().Milliseconds, extra);  // the oldest ones went first
    EXPECT_EQ(Vibration::Requests().back().Milliseconds, static_cast<int>(Vibration::MaxKept) + extra - 1);
    EXPECT_EQ(Vibration::Total(), Vibration::MaxKept + extra);
    Vibration::Clear();
    EXPECT_EQ(Vibration::Total(), 0u);
}

}  // namespace

namespace {

// Writes a small WAVE file: 16-bit PCM, stereo, 8000 Hz, 4 frames.
void WriteWav(const std::filesystem::path& path, bool truncate) {
    std::vector<uint8_t> b;
    // WAVE numbers are little-endian. Shifting the bytes out lowest first gives the same file on
    // every host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const int16_t samples[8] = {0, 0, 16384, -16384, 32767, -32768, 0, 0};
    tag("RIFF");
    // The size of everything after this field: 36 bytes of headers and 16 of samples. The whole
    // file is 60 bytes.
    u32(36 + 16);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is plain PCM. The fields after it must agree with each other: 2 channels of 16 bits
    // make 4 bytes per frame, and 8000 frames make 32000 bytes per second.
    u16(1);
    u16(2);
    u32(8000);
    u32(8000 * 4);
    u16(4);
    u16(16);
    tag("data");
    u32(16);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    // The headers still promise 16 bytes of samples, but only 10 follow.
    if (truncate) b.resize(b.size() - 6);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read at once.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(AudioClip, ReadsWaveFilesAndTurnsBadOnesIntoSilence) {
    Testing::TempFolder folder;
    WriteWav(folder.Path() / "ok.wav", false);
    auto ok = AudioClip::LoadWav("Ok", (folder.Path() / "ok.wav").string());
    EXPECT_FALSE(ok->IsPlaceholder());
    EXPECT_EQ(ok->SampleRate(), 8000);
    EXPECT_EQ(ok->Channels(), 2);
    EXPECT_EQ(ok->Frames(), 4u);
    EXPECT_NEAR(ok->MonoAt(1), 0.0f, 1e-6f) << "left and right cancel";
    // Index 2 is the left sample of frame 1: 16384 / 32768.
    EXPECT_NEAR(ok->Samples()[2], 0.5f, 1e-6f);

    WriteWav(folder.Path() / "cut.wav", true);
    std::ofstream(folder.Path() / "text.wav") << "hello";
    for (const char* file : {"cut.wav", "text.wav", "missing.wav"}) {
        // A new capture for each file, so that each failure is shown to log exactly one line.
        LogCapture log;
        auto bad = AudioClip::LoadWav("Bad", (folder.Path() / file).string());
        EXPECT_TRUE(bad->IsPlaceholder()) << file;
        EXPECT_GT(bad->Frames(), 0u) << "silence that plays and ends";
        EXPECT_EQ(log.Lines().size(), 1u) << file;
    }
}

}  // namespace
