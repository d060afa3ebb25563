// Camera shake: registration while enabled, the gain curve, overlapping shakes, destroyed
// listeners and failed set-ups.
#include "camera/shake/CameraShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/TweenManager.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::Utilities;

namespace {

// Each test fires the one shared source at cameras made by Camera(), lets time pass with Seconds()
// and then reads the gains straight from the noise channel, so a shake is judged by what it leaves
// there.
class Shakes : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    CameraShakeSource source;
    std::unique_ptr<Engine::NoiseProfile> profile = Engine::NoiseProfile::SixDShake();

    // Plain pointers to things the world owns. Once an object or component is destroyed, its
    // pointer here must not be used again.
    struct Cam {
        Engine::SceneObject* Object;
        Engine::NoiseChannel* Noise;
        CameraShakeListener* Listener;
    };
    Cam Camera(int registrations = 1) {
        auto& o = tw.Create("VirtualCamera");
        // Built while inactive, so the listener's set-up runs only at the activation below. By
        // then the virtual camera, the channel with its profile and the list of sources are in
        // place; set up earlier, it would find some of them missing.
        o.SetActive(false);
        o.AddComponent<Engine::VirtualCamera>();
        auto& noise = o.AddComponent<Engine::NoiseChannel>();
        noise.Profile = profile.get();
        // The gains start at zero so that any other value later on must come from a shake.
        noise.AmplitudeGain = noise.FrequencyGain = 0;
        auto& l = o.AddComponent<CameraShakeListener>();
        for (int i = 0; i < registrations; ++i) l.Sources.emplace_back(&source);
        o.SetActive(true);
        return {&o, &noise, &l};
    }
    // Rounds to the nearest whole frame, since s / dt may land just under an integer and a plain
    // cast would then drop a frame. 0.59 s at 60 frames a second is 35.4, so 35 frames run.
    void Seconds(float s, float dt = 1.0f / 60.0f) { tw.Step(static_cast<int>(std::lround(s / dt)), dt); }
};

TEST_F(Shakes, WithoutListenersAShakeDoesNothing) {
    source.Shake();
    tw.Step();
    EXPECT_EQ(source.ListenerCount(), 0u);
}

TEST_F(Shakes, TheDefaultsFallFromOneAndTwoToZeroAlongOutQuad) {
    Cam cam = Camera();
    source.Shake();
    // No frame has run yet: Shake itself writes the starting gains.
    EXPECT_EQ(cam.Noise->AmplitudeGain, 1.0f);
    EXPECT_EQ(cam.Noise->FrequencyGain, 2.0f);
    Seconds(0.59f);
    // OutQuad: 1 - (1 - (1 - t/2)^2)... half way down after 2 (1 - 1/sqrt 2) = 0.586 s.
    EXPECT_NEAR(cam.Noise->AmplitudeGain, 0.5f, 0.02f);
    EXPECT_NEAR(cam.Noise->FrequencyGain, 1.0f, 0.04f);
    // About 2.08 s in all, past the default 2 s. The finished tweens land exactly on zero, so no
    // tolerance is needed.
    Seconds(1.5f);
    EXPECT_EQ(cam.Noise->AmplitudeGain, 0.0f);
    EXPECT_EQ(cam.Noise->FrequencyGain, 0.0f);
}

TEST_F(Shakes, ASourceNamedTwiceShakesTwiceAndDisabledListenersNotAtAll) {
    Cam cam = Camera(2);
    EXPECT_EQ(source.ListenerCount(), 2u);
    cam.Listener->SetEnabled(false);
    // Disabling takes away both registrations, not just one.
    EXPECT_EQ(source.ListenerCount(), 0u);
    source.Shake();
    EXPECT_EQ(cam.Noise->AmplitudeGain, 0.0f);
    cam.Listener->SetEnabled(true);
    source.Shake();
    // Two registrations still give 1, not 2: each one sets the gain to the amplitude, it does not
    // add to it.
    EXPECT_EQ(cam.Noise->AmplitudeGain, 1.0f);
}

TEST_F(Shakes, TheNewestShakeWinsWhileTwoOverlap) {
    Cam cam = Camera();
    // Long enough for the first shake to be still running at both checks below. Left in charge, it
    // would hold about 0.39 at the first and 0.14 at the second.
    source.Duration = 2.0f;
    source.Shake();
    Seconds(0.5f);
    source.Amplitude = 0.3f;
    source.Duration = 0.5f;
    source.Shake();
    Seconds(0.25f);
    // The second shake alone: 0.3 x (1 - 0.5)^2 = 0.075 at its half-way point.
    EXPECT_NEAR(cam.Noise->AmplitudeGain, 0.075f, 0.01f);
    Seconds(0.5f);
    EXPECT_EQ(cam.Noise->AmplitudeGain, 0.0f) << "the first shake's tweens were stopped";
}

TEST_F(Shakes, ADestroyedCameraLeavesTheSourceAndItsTweensStop) {
    Cam cam = Camera();
    source.Shake();
    Seconds(0.2f);
    ASSERT_GT(cam.Noise->AmplitudeGain, 0.0f) << "shaking";
    Engine::TweenManager& tweens = tw.World().OwnedSystem<Engine::TweenManager>();
    ASSERT_EQ(tweens.ActiveCount(), 2u) << "one tween per gain";
    cam.Object->Destroy();
    // Gives the world a frame to carry out the destruction before the counts are read.
    tw.Step();
    EXPECT_EQ(source.ListenerCount(), 0u);
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "the gains' tweens went with the listener";
    source.Shake();  // nothing left to reach
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Shakes, AListenerDestroyedAloneMidShakeLeavesTheCameraStill) {
    Cam cam = Camera();
    source.Shake();
    Seconds(0.2f);
    ASSERT_GT(cam.Noise->AmplitudeGain, 0.0f);
    // Only the component goes, so the noise channel lives on. Stopping the tweens alone would
    // freeze its gains part way down and leave the camera trembling, so they have to be set to
    // zero as well.
    tw.World().Destroy(*cam.Listener);
    tw.Step();
    EXPECT_EQ(source.ListenerCount(), 0u);
    EXPECT_EQ(cam.Noise->AmplitudeGain, 0.0f);
    EXPECT_EQ(cam.Noise->FrequencyGain, 0.0f);
    // Still within the shake's 2 s, so a tween that had survived would write a non-zero gain
    // again.
    Seconds(0.5f);
    EXPECT_EQ(cam.Noise->AmplitudeGain, 0.0f);
}

TEST_F(Shakes, AFailedSetUpIsReportedInOrderAndIgnoresShakes) {
    struct Case {
        bool VirtualCamera;
        bool Noise;
        bool Profile;
        const char* Message;
    };
    // The checks run in the order of the rows and stop at the first failure: the second row lacks
    // both channel and profile, yet only the channel is reported.
    const Case cases[] = {
        {false, true, true, "A VirtualCamera component must be present on this camera shake listener"},
        {true, false, false, "Please make sure there is a valid noise channel on this virtual camera"},
        {true, true, false, "Please select \"6D Shake\" noise profile"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the count of one error covers this row alone.
        Engine::LogCapture log;
        auto& o = tw.Create("Broken");
        o.SetActive(false);
        if (c.VirtualCamera) o.AddComponent<Engine::VirtualCamera>();
        Engine::NoiseChannel* noise = c.Noise ? &o.AddComponent<Engine::NoiseChannel>() : nullptr;
        if (noise && c.Profile) noise->Profile = profile.get();
        if (noise) noise->AmplitudeGain = 0;
        auto& l = o.AddComponent<CameraShakeListener>();
        l.Sources.emplace_back(&source);
        o.SetActive(true);
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1) << c.Message;
        EXPECT_EQ(log.Lines()[0].Message, c.Message);
        EXPECT_EQ(log.Lines()[0].Context, "Broken");
        EXPECT_EQ(source.ListenerCount(), 1u) << "it still registers";
        source.Shake();
        // Holds for the first row only, the one that has a channel but no virtual camera. The gain
        // was set to 0 above, so any other value would come from the shake.
        if (noise && !c.VirtualCamera) {
            EXPECT_EQ(noise->AmplitudeGain, 0.0f);
        }
        // All rows share one source. Without this the next row would count two listeners where it
        // expects one.
        l.SetEnabled(false);
    }
}

TEST_F(Shakes, TheCallerShakesItsSource) {
    Cam cam = Camera();
    auto& caller = tw.Create("Caller").AddComponent<CameraShakeCaller>();
    // With no source set, the call must simply do nothing. The same caller works as soon as it is
    // given one.
    caller.Shake();
    EXPECT_EQ(cam.Noise->AmplitudeGain, 0.0f);
    caller.Source = &source;
    caller.Shake();
    EXPECT_EQ(cam.Noise->AmplitudeGain, 1.0f);
}

}  // namespace
