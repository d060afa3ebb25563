// The mixer's signal path: per-clip limits, pitch streaks, groups and ducking, the limiter,
// pause and focus, and fades that keep every stop free of clicks; and the WAV writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Flat makes its clips at the rate the fixture mixes at, so at pitch 1 a voice moves one clip
// frame per output frame. Times in the tests convert directly: 0.1 s is 800 frames.
constexpr int MixRate = 8000;

// A clip of constant value `level`: the mix shows each voice's gain directly.
AudioClip* Flat(Testing::TestWorld& tw, const char* name, float level, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * MixRate), level);
    // The registry takes ownership, and the tests keep a plain pointer that is good only as long
    // as the world holds the asset.
    return tw.World().Assets().Add(std::make_unique<AudioClip>(name, std::move(s), MixRate, 1));
}

// The mixer is one instance shared by the whole process, so settings and voices would leak from
// test to test. Reset therefore runs on both sides of each test. The destructor body runs before
// the members are destroyed, so the voices are stopped while the world and its clips still exist.
class Mixer : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    AudioMixer& mixer = AudioMixer::Instance();
    std::vector<float> out;

    Mixer() { Reset(); }
    ~Mixer() override { Reset(); }
    // Also called in the middle of a test to begin a new case with no voices and zeroed meters. It
    // leaves DuckDepth alone, so a test that changes it has to put it back.
    void Reset() {
        mixer.SetPaused(false);
        mixer.SetSuspended(false);
        mixer.SetGroupVolume(AudioGroup::Effects, 1.0f);
        mixer.SetGroupVolume(AudioGroup::Music, 1.0f);
        mixer.StopAll();
        mixer.ResetMeters();
    }
    // PlayOnAwake is off so that nothing sounds until the test calls Play. Each call makes a new
    // object, so two calls with one clip give two independent sources sharing that clip's limits.
    AudioSource& Source(AudioClip* clip, AudioGroup group = AudioGroup::Effects) {
        auto& s = tw.Create("Speaker").AddComponent<AudioSource>();
        s.PlayOnAwake = false;
        s.Clip = clip;
        s.Group = group;
        return s;
    }
    // The left channel of `seconds` of mix.
    std::vector<float> Mix(double seconds) {
        // The length is given in frames, while `out` holds interleaved left and right samples,
        // hence the step of two below.
        mixer.Mix(out, static_cast<int>(seconds * MixRate), MixRate);
        std::vector<float> left;
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        return left;
    }
    // The measure for clicks: a sudden start or stop shows up as one large difference between
    // neighbours. It sees one buffer only, so a jump between two Mix calls has to be checked
    // through the first sample. Fewer than two samples give 0.
    static float LargestStep(const std::vector<float>& s) {
        float most = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
        return most;
    }
};

TEST_F(Mixer, AClipsLimitsDropStartsTooSoonAndStealItsOldestVoice) {
    struct Case {
        const char* Name;
        int MaxVoices;
        float MinGap;
        double Between;  // seconds between the starts
        int Starts;
        size_t Playing;  // voices playing after the starts
    };
    // With a gap of 50 ms and starts at 0, 20, 40, 60, 80 and 100 ms, only those at 0 and 60 get
    // through, since 100 is just 40 ms after the last accepted one. The clip lasts 1 s and the
    // longest case 0.24 s, so no voice ends by itself and distorts the count.
    const Case cases[] = {
        {"no limits", 0, 0.0f, 0.01, 5, 5},
        {"two voices at most", 2, 0.0f, 0.01, 5, 2},
        {"a gap of 50 ms drops the starts between", 0, 0.05f, 0.02, 6, 2},
        {"starts further apart than the gap all play", 0, 0.05f, 0.06, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        AudioClip* clip = Flat(tw, c.Name, 0.1f, 1.0f);
        clip->MaxVoices = c.MaxVoices;
        clip->MinGap = c.MinGap;
        int accepted = 0;
        for (int i = 0; i < c.Starts; ++i) {
            Voice v;
            v.Clip = clip;
            v.OneShot = true;
            // Play answers 0 for a start it refuses.
            accepted += mixer.Play(v) != 0 ? 1 : 0;
            mixer.Advance(c.Between, MixRate);
        }
        EXPECT_EQ(mixer.VoiceCount(), c.Playing);
        // Only a gap makes the two numbers equal, because a refused start never becomes a voice.
        // Under a voice limit a start can be accepted and push out an older one, so the count
        // stays at 2.
        if (c.MinGap > 0) {
            EXPECT_EQ(static_cast<size_t>(accepted), c.Playing);
        }
    }
}

TEST_F(Mixer, AStolenVoiceFadesOutInsteadOfStopping) {
    AudioClip* clip = Flat(tw, "Hum", 0.3f, 1.0f);
    clip->MaxVoices = 1;
    AudioSource& a = Source(clip);
    AudioSource& b = Source(clip);
    a.Play();
    Mix(0.1);
    b.Play();  // takes the clip's one voice from `a`
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    // The fade is 40 frames long at 8000 Hz, so the old voice loses 0.3 / 40 = 0.0075 per frame.
    // The first sample is already one step down, at 0.5925, and no later step may be larger than
    // that.
    const std::vector<float> s = Mix(0.1);
    // The old voice ramps down over 5 ms while the new one plays: 0.3 + a falling 0.3.
    EXPECT_NEAR(s.front(), 0.6f - 0.3f / (AudioMixer::FadeSeconds * MixRate), 1e-3f);
    EXPECT_NEAR(s.back(), 0.3f, 1e-6f);
    EXPECT_LT(LargestStep(s), 0.3f / (AudioMixer::FadeSeconds * MixRate) + 1e-4f);
}

TEST_F(Mixer, ManyStartsWithoutMixingKeepTheVoicesBoundedAndTheMusic) {
    AudioSource& music = Source(Flat(tw, "Loop", 0.1f, 1.0f), AudioGroup::Music);
    music.Loop = true;
    music.Play();
    AudioClip* blip = Flat(tw, "Blip", 0.1f, 1.0f);
    AudioSource& a = Source(blip);
    AudioSource& b = Source(blip);
    for (int i = 0; i < 500; ++i) {
        a.Play();  // each restart leaves the old voice fading: never mixed, it never ends
        b.PlayOneShot(blip);
    }
    // Voices() includes the ones still fading out, which VoiceCount leaves out. The bound must
    // hold for the full list, since 1000 starts without any mixing would otherwise pile up there.
    EXPECT_LE(mixer.Voices().size(), AudioMixer::MaxVoicesInAll);
    EXPECT_TRUE(music.IsPlaying()) << "the loop is the last to go";
    EXPECT_TRUE(a.IsPlaying()) << "the newest start plays";
}

TEST_F(Mixer, ARefusedPlayKeepsTheSourcePlaying) {
    AudioClip* clip = Flat(tw, "Tick", 0.2f, 0.5f);
    clip->MinGap = 0.1f;
    AudioSource& s = Source(clip);
    s.Play();
    mixer.Advance(0.02, MixRate);
    s.Play();  // within the gap: dropped, the first start goes on
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // Position counts clip frames: 0.02 s is 160. Had the second Play replaced the voice, it would
    // be back at 0.
    EXPECT_NEAR(mixer.Voices().front().Position, 0.02 * MixRate, 1.0);
}

TEST_F(Mixer, PlaysInAStreakRiseInPitchAndStartAgainAfterAPause) {
    AudioClip* clip = Flat(tw, "Pop", 0.1f, 0.05f);
    AudioSource& s = Source(clip);
    s.StreakSemitones = 1.0f;
    s.StreakMaxSteps = 3;
    s.StreakResetSeconds = 0.5f;
    std::vector<float> pitches;
    auto play = [&] {
        s.PlayOneShot(clip);
        // The newest voice is read from the end of the list, so this relies on Play appending.
        pitches.push_back(mixer.Voices().back().Pitch);
    };
    // The plays are 0.2 s apart, inside the 0.5 s reset, so the steps go 0, 1, 2, 3 and then stay
    // at 3, the maximum. The sixth comes 0.8 s after the fifth and begins again at step 0.
    for (int i = 0; i < 5; ++i) {
        play();
        mixer.Advance(0.2, MixRate);
    }
    mixer.Advance(0.6, MixRate);  // a pause longer than the reset
    play();
    // A semitone is a factor of 2^(1/12), about 1.0595, and steps multiply: three of them give
    // about 1.189.
    const float semitone = std::exp2(1.0f / 12.0f);
    const std::vector<float> expected = {
        1.0f, semitone, semitone * semitone, semitone * semitone * semitone, semitone * semitone * semitone, 1.0f};
    ASSERT_EQ(pitches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << "play " << i;
    EXPECT_EQ(s.StreakStep(), 0);
}

TEST_F(Mixer, GroupVolumesAndDuckingShapeTheMusic) {
    AudioSource& music = Source(Flat(tw, "Song", 0.2f, 5.0f), AudioGroup::Music);
    music.Loop = true;
    music.Play();
    EXPECT_NEAR(Mix(0.5).back(), 0.2f, 1e-4f) << "alone, the music plays at its level";

    // A loud effect pulls the music down by the duck depth; the effect itself is not ducked.
    AudioSource& effect = Source(Flat(tw, "Bang", 0.5f, 1.0f));
    effect.Play();
    const float both = Mix(0.5).back();
    EXPECT_NEAR(both, 0.5f + 0.2f * (1.0f - mixer.DuckDepth), 1e-3f);
    // Once it ends the music comes back, slowly (300 ms).
    const std::vector<float> after = Mix(2.0);
    // The effect lasts 1 s and half of it was mixed above, so it ends 0.5 s into this buffer. The
    // sample at 0.55 s lies 50 ms into the recovery, where the music must still be below its
    // level.
    EXPECT_LT(after[static_cast<size_t>(0.55 * MixRate)], 0.2f);
    EXPECT_NEAR(after.back(), 0.2f, 2e-3f);

    // Music off: it ramps down to silence without a jump, and the effects are untouched.
    mixer.SetGroupVolume(AudioGroup::Music, 0.0f);
    const std::vector<float> off = Mix(0.2);
    EXPECT_NEAR(off.back(), 0.0f, 1e-6f);
    EXPECT_LT(LargestStep(off), 0.2f / (AudioMixer::PauseRampSeconds * MixRate) + 1e-4f);
    mixer.SetGroupVolume(AudioGroup::Effects, 0.0f);
    effect.Play();
    // This buffer is thrown away: it gives the volume change time to ramp out before the level is
    // measured.
    Mix(0.1);
    EXPECT_NEAR(Mix(0.1).back(), 0.0f, 1e-6f);
}

TEST_F(Mixer, TheLimiterBendsALoudSumSmoothlyBelowFullScaleAndLeavesAQuietOneAlone) {
    AudioClip* loud = Flat(tw, "Loud", 0.3f, 1.0f);
    for (int i = 0; i < 12; ++i) Source(loud).Play();  // a sum of 3.6
    const std::vector<float> s = Mix(0.1);
    const float loudest = *std::max_element(s.begin(), s.end());
    EXPECT_LE(loudest, AudioMixer::LimiterCeiling);
    EXPECT_GT(loudest, AudioMixer::LimiterCeiling - 0.01f);
    EXPECT_NEAR(mixer.PeakBeforeLimiter(), 3.6f, 1e-4f);
    EXPECT_GT(mixer.LimitedSamples(), 0u);

    // The meters add up over time, so without this the count of limited samples would still hold
    // those of the loud part.
    Reset();
    AudioSource& quiet = Source(Flat(tw, "Quiet", 0.7f, 1.0f));
    quiet.Play();
    EXPECT_FLOAT_EQ(Mix(0.1).back(), 0.7f) << "below the knee nothing changes";
    EXPECT_EQ(mixer.LimitedSamples(), 0u);
}

TEST_F(Mixer, PauseHoldsTheGameSoundsWhileInterfaceSoundsPlayAndFocusLossHoldsAll) {
    AudioClip* tone = Flat(tw, "Tone", 0.25f, 2.0f);
    AudioSource& game = Source(tone);
    AudioSource& button = Source(tone);
    button.PlaysWhilePaused = true;
    game.Play();
    Mix(0.5);
    mixer.SetPaused(true);
    button.Play();
    const std::vector<float> paused = Mix(0.5);
    EXPECT_NEAR(paused.back(), 0.25f, 1e-6f) << "only the interface sound is heard";
    EXPECT_LT(LargestStep(paused), 0.25f / (AudioMixer::PauseRampSeconds * MixRate) + 1e-4f) << "a ramp, no click";
    const double held = mixer.Voices().front().Position;
    // The game voice runs on while it ramps down and only then holds, so its place is the 0.5 s
    // already played plus the length of the ramp.
    EXPECT_NEAR(held, (0.5 + AudioMixer::PauseRampSeconds) * MixRate, 2.0) << "the game sound held its place";
    mixer.SetPaused(false);
    Mix(0.5);
    EXPECT_TRUE(game.IsPlaying());
    // Half a second was mixed since, but only 0.4 s is asked for, which leaves room for the ramp
    // back.
    EXPECT_GT(mixer.Voices().front().Position, held + 0.4 * MixRate) << "and goes on from there";

    mixer.SetSuspended(true);
    Mix(0.1);
    EXPECT_NEAR(Mix(0.1).back(), 0.0f, 1e-6f) << "the window is away: nothing plays";
    mixer.SetSuspended(false);
    // Both tones are heard again, 0.25 + 0.25. Neither has reached the end of its 2 s by now.
    EXPECT_NEAR(Mix(0.1).back(), 0.5f, 1e-3f);
}

TEST_F(Mixer, StoppingFadesOutAndAMutedSourceIsSilent) {
    AudioSource& s = Source(Flat(tw, "Drone", 0.6f, 2.0f));
    s.Play();
    Mix(0.1);
    s.Stop();
    // The source counts as stopped at once, although its voice stays in the mixer until the fade
    // is over.
    EXPECT_FALSE(s.IsPlaying());
    const std::vector<float> stopped = Mix(0.1);
    EXPECT_LT(LargestStep(stopped), 0.6f / (AudioMixer::FadeSeconds * MixRate) + 1e-4f);
    EXPECT_EQ(mixer.Voices().size(), 0u) << "gone once faded";

    s.Play();
    // Mute is set after Play on purpose: it must reach a voice that is already running.
    s.Mute = true;
    EXPECT_NEAR(Mix(0.1).back(), 0.0f, 1e-6f);
}

TEST(WavWriter, WritesWhatTheClipReaderReadsBackAndStreamsCompleteFiles) {
    Testing::TempFolder folder;
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.25f, -0.25f};
    std::string error;
    const std::string whole = (folder.Path() / "whole.wav").string();
    ASSERT_TRUE(WavWriter::Write(whole, samples, 22050, 2, error)) << error;
    auto clip = AudioClip::LoadWav("Whole", whole);
    ASSERT_FALSE(clip->IsPlaceholder());
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Samples().size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Values outside -1 to 1 are clamped on writing, so the 2.0 comes back as 1.0. The
        // tolerance is one step of a 16-bit sample.
        EXPECT_NEAR(clip->Samples()[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32767.0f) << i;
    }

    // Appended a frame at a time, the header is completed on close.
    const std::string streamed = (folder.Path() / "streamed.wav").string();
    WavWriter writer;
    ASSERT_TRUE(writer.Open(streamed, 44100, 2, error)) << error;
    // The length passed counts samples, not frames: 4 samples are two stereo frames, so 100 calls
    // make 200 frames.
    for (int i = 0; i < 100; ++i) writer.Append(samples.data(), 4);
    EXPECT_EQ(writer.FramesWritten(), 200u);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(AudioClip::LoadWav("Streamed", streamed)->Frames(), 200u);

    // The folder "no" does not exist, so the file cannot be created. The writer was closed above
    // and is used again here.
    EXPECT_FALSE(writer.Open((folder.Path() / "no" / "such.wav").string(), 44100, 2, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(writer.Open(streamed, 0, 2, error));
}

}  // namespace
