// The camera switch zone: the player walking in toggles the rig between the gameplay view and the
// area view through the arcade manager; anything else walking in changes nothing.
#include "camera/GameCameraTrigger.h"

#include <gtest/gtest.h>

#include "camera/CameraTestSupport.h"
#include "camera/SmoothCamera.h"
#include "camera/behaviours/SimpleFollow.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/ArcadeManager.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float Step = 0.02f;  // one physics step per frame

class CameraSwitchZone : public ::testing::Test {
protected:
    CameraSwitchZone() {
        Engine::Physics::Of(world.World()).SetGravity({0, 0, 0});
        smooth.pivot = &rig.PivotTransform();
        smooth.autoFindPlayer = false;
        smooth.target = &rig.TargetTransform();
        smooth.cameraStates = {
            {&opening, PlayerState::MainMenu}, {&gameplay, PlayerState::Running}, {&area, PlayerState::Complete}};
        smooth.cameraState = &opening;
        manager.CameraController = &smooth;
        zoneObject.AddComponent<Engine::BoxCollider>(Engine::BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    }

    // A kinematic 1 m box that walks from x = -5 through the zone and back out.
    Engine::SceneObject& Walker(const char* name, bool isPlayer) {
        Engine::SceneObject& o = world.Create(name);
        o.GetTransform().SetPosition({-5, 0, 0});
        o.AddComponent<Engine::BoxCollider>();
        o.AddComponent<Engine::Rigidbody>(Engine::Rigidbody::Def{.IsKinematic = true});
        if (isPlayer) o.AddComponent<PlayerCollectable>();
        return o;
    }
    void WalkThrough(Engine::SceneObject& walker) {
        for (float x : {-5.0f, 0.0f, 0.5f, 5.0f}) {
            walker.GetTransform().SetPosition({x, 0, 0});
            world.Step(1, Step);
        }
    }

    Testing::TestWorld world;
    CameraTesting::Rig rig{world};
    SmoothCamera& smooth = rig.Root.AddComponent<SmoothCamera>();
    SimpleFollow opening, gameplay, area;
    ArcadeManager& manager = world.Create("Manager").AddComponent<ArcadeManager>();
    Engine::SceneObject& zoneObject = world.Create("Zone");
    GameCameraTrigger& zone = zoneObject.AddComponent<GameCameraTrigger>();
};

TEST_F(CameraSwitchZone, EachEntryOfThePlayerTogglesTheView) {
    Engine::SceneObject& player = Walker("Player", true);
    world.Step(1, Step);
    WalkThrough(player);
    EXPECT_EQ(smooth.cameraState.Get(), &area);  // first entry: the area view
    WalkThrough(player);
    EXPECT_EQ(smooth.cameraState.Get(), &gameplay);  // second entry: back to the gameplay view
    WalkThrough(player);
    EXPECT_EQ(smooth.cameraState.Get(), &area);
}

TEST_F(CameraSwitchZone, StayingInsideOrLeavingDoesNotToggle) {
    Engine::SceneObject& player = Walker("Player", true);
    world.Step(1, Step);
    player.GetTransform().SetPosition({0, 0, 0});
    world.Step(10, Step);
    EXPECT_EQ(smooth.cameraState.Get(), &area);
    player.GetTransform().SetPosition({5, 0, 0});
    world.Step(3, Step);
    EXPECT_EQ(smooth.cameraState.Get(), &area);
}

// With BackOnExit the area view lasts while the player stands in the zone: every entry shows it,
// every exit brings the gameplay view back.
TEST_F(CameraSwitchZone, BackOnExitShowsTheAreaViewOnlyWhileInside) {
    zone.BackOnExit = true;
    Engine::SceneObject& player = Walker("Player", true);
    world.Step(1, Step);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        player.GetTransform().SetPosition({0, 0, 0});
        world.Step(3, Step);
        EXPECT_EQ(smooth.cameraState.Get(), &area);
        player.GetTransform().SetPosition({5, 0, 0});
        world.Step(3, Step);
        EXPECT_EQ(smooth.cameraState.Get(), &gameplay);
        EXPECT_FALSE(manager.AreaState());
    }
}

TEST_F(CameraSwitchZone, OthersWalkingInChangeNothing) {
    Engine::SceneObject& crate = Walker("Crate", false);
    world.Step(1, Step);
    WalkThrough(crate);
    EXPECT_EQ(smooth.cameraState.Get(), &opening);
    EXPECT_FALSE(manager.AreaState());
}

TEST_F(CameraSwitchZone, ManagerGoneMeansNothingHappens) {
    world.World().Destroy(manager.Owner());
    Engine::SceneObject& player = Walker("Player", true);
    world.Step(1, Step);
    WalkThrough(player);
    EXPECT_EQ(smooth.cameraState.Get(), &opening);
}

TEST_F(CameraSwitchZone, PlayerAlreadyInsideOnTheFirstFrameStillSwitches) {
    // The first physics steps run before the zone's Start; the manager is looked up on demand.
    Engine::SceneObject& player = Walker("Player", true);
    player.GetTransform().SetPosition({0, 0, 0});
    world.Step(3, Step);
    EXPECT_EQ(smooth.cameraState.Get(), &area);
}

}  // namespace
