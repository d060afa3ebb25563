// The shipped runner level, headless, played with a scripted finger: hold to run, drag to steer
// towards the coins and around what is in the way, reach the finish line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/economy/BalanceManager.h"
#include "framework/runner/CollectibleCore.h"
#include "framework/runner/FinishLine.h"
#include "framework/runner/ForwardMovement.h"
#include "framework/runner/ObstacleCore.h"
#include "framework/runner/RunnerLevel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Text.h"
#include "support/ShippedScene.h"

using namespace Engine;
using namespace Brindle::Scripts;

namespace {

class RunnerScene : public Testing::ShippedScene {
protected:
    void SetUp() override { Open("Runner"); }
};

// Where the finger should steer the runner this frame: the nearest coin ahead, unless something
// that hurts stands in the lane within a few metres.
float SteerTarget(World& world, Vector3 at) {
    float target = at.x, best = 1e9f;
    for (auto* c : world.FindAll<Collectibles::BasicCollectible>()) {
        const Vector3 p = c->GetTransform().Position();
        if (p.z > at.z + 0.5f && p.z - at.z < best && p.z - at.z < 14.0f) {
            best = p.z - at.z;
            target = p.x;
        }
    }
    for (auto* o : world.FindAll<Obstacles::BasicObstacle>()) {
        const auto* box = o->Owner().GetComponent<BoxCollider>();
        if (!box) continue;
        const Vector3 p = o->GetTransform().Position();
        const float halfWidth = 0.5f * std::fabs(o->GetTransform().LossyScale().x * box->Size().x);
        if (p.z < at.z - 0.5f || p.z - at.z > 7.0f) continue;
        if (std::fabs(target - p.x) < halfWidth + 0.8f)
            target = p.x > 0 ? p.x - halfWidth - 1.0f : p.x + halfWidth + 1.0f;
    }
    return std::clamp(target, -3.2f, 3.2f);
}

TEST_F(RunnerScene, AHeldAndSteeredRunReachesTheFinishCollectingCoins) {
    auto* level = world.FindFirst<LevelDesign::RunnerLevel>();
    auto* finish = world.FindFirst<LevelDesign::FinishLine>();
    ASSERT_TRUE(level && finish);
    SceneObject* mover = level->Runner->Owner().Children().front().get();  // the swerving body
    const double balanceBefore = Manager::BalanceManager::CurrentBalance();
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(level->Runner->IsMoving());  // nothing runs until the finger holds
    auto* status = level->StatusText.Get();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetText(), "HOLD TO RUN");

    // 1 pixel of drag moves the runner SwerveSpeed x 0.5 x (1242 / width) / 60 metres.
    const float metresPerPixel = 1.2f * 0.5f * (1242.0f / 1080.0f) / 60.0f;
    InputFrame f;
    f.ScreenSize = {1080, 1920};
    f.PointerPosition = {540, 600};
    f.PointerPressed = f.PointerHeld = true;
    input.Push(f);
    world.Step(1.0f / 60.0f);
    f.PointerPressed = false;
    int frames = 0;
    while (!level->Finished() && frames < 60 * 60) {
        const Vector3 at = mover->GetTransform().Position();
        const float dx = std::clamp(SteerTarget(world, at) - at.x, -0.12f, 0.12f);
        f.PointerPosition.x += dx / metresPerPixel;
        input.Push(f);
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    ASSERT_TRUE(level->Finished()) << "still running at z = " << mover->GetTransform().Position().z;
    EXPECT_TRUE(finish->IsReached());
    EXPECT_LT(frames, 60 * 40);
    EXPECT_GE(level->Coins(), 15);  // most of the 28 coins
    EXPECT_EQ(Manager::BalanceManager::CurrentBalance(), balanceBefore + level->Coins() * level->CoinValue)
        << "the coins are money";
    EXPECT_EQ(status->GetText().rfind("FINISH!", 0), 0u);
    // Stopped at the line.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(level->Runner->IsMoving());
    ExpectNoErrors();
}

TEST_F(RunnerScene, RunningIntoAWallKnocksTheRunnerOverAndItRunsOn) {
    auto* level = world.FindFirst<LevelDesign::RunnerLevel>();
    ASSERT_NE(level, nullptr);
    // Straight down the middle: the first wall (x -3.8..-0.2 at z 24) is missed, the sweeper at
    // z 60 is not.
    InputFrame f;
    f.ScreenSize = {1080, 1920};
    f.PointerPosition = {540, 600};
    f.PointerPressed = f.PointerHeld = true;
    input.Push(f);
    bool wasDown = false;
    for (int i = 0; i < 60 * 30 && !level->Finished(); ++i) {
        world.Step(1.0f / 60.0f);
        wasDown = wasDown || level->Down();
    }
    EXPECT_TRUE(wasDown);
    EXPECT_TRUE(level->Finished());  // knocked, up again, and on to the line
}

}  // namespace
