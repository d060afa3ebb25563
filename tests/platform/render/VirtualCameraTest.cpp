/*
 * Steps a small world and checks where the main camera ends up when a virtual camera with shake
 * noise drives it. The fixture puts the virtual camera at (1, 2, 3), so a test reads the shake as
 * the main camera's distance from that point. Gains and priorities are set before the step that
 * applies them.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class VirtualCameraNoise : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    Camera* cam = nullptr;
    VirtualCamera* vcam = nullptr;
    NoiseChannel* noise = nullptr;

    void SetUp() override {
        SceneObject& c = tw.Create("Main");
        c.Tag = "MainCamera";
        cam = &c.AddComponent<Camera>();
        SceneObject& v = tw.Create("Virtual");
        v.GetTransform().SetPosition({1, 2, 3});
        vcam = &v.AddComponent<VirtualCamera>();
        noise = &v.AddComponent<NoiseChannel>();
        noise->Profile = tw.World().Assets().Add(NoiseProfile::SixDShake());
    }
};

TEST_F(VirtualCameraNoise, ZeroGainPlacesTheCameraExactly) {
    noise->AmplitudeGain = 0.0f;
    tw.Step(10);
    EXPECT_EQ(cam->GetTransform().Position(), (Vector3{1, 2, 3}));
    EXPECT_LT(Quaternion::Angle(cam->GetTransform().Rotation(), Quaternion::Identity()), 1e-3f);
}

TEST_F(VirtualCameraNoise, GainScalesTheOffset) {
    noise->AmplitudeGain = 1.0f;
    tw.Step(7);
    const Vector3 one = cam->GetTransform().Position() - Vector3{1, 2, 3};
    ASSERT_GT(one.Magnitude(), 1e-4f) << "a gain of 1 shakes";
    Vector3 p, r;
    // Evaluating at the game time reached by the last step samples the same point of the noise, so
    // with the gain doubled the offset must be twice as long.
    noise->Profile->Evaluate(static_cast<float>(tw.World().GetTime().GameTime()), 2.0f, 1.0f, p, r);
    EXPECT_NEAR(p.Magnitude(), 2.0f * one.Magnitude(), 1e-4f);
}

TEST_F(VirtualCameraNoise, HighestPriorityDrives) {
    noise->AmplitudeGain = 0.0f;
    SceneObject& other = tw.Create("Other");
    other.GetTransform().SetPosition({-5, 0, 0});
    auto& high = other.AddComponent<VirtualCamera>();
    // Beats the first camera, whose priority stays at its default. Disabling this one hands the
    // main camera back at the next step.
    high.Priority = 20;
    tw.Step();
    EXPECT_EQ(cam->GetTransform().Position(), (Vector3{-5, 0, 0}));
    high.SetEnabled(false);
    tw.Step();
    EXPECT_EQ(cam->GetTransform().Position(), (Vector3{1, 2, 3}));
}

}  // namespace
