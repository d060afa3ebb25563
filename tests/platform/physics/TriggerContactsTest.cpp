#include <gtest/gtest.h>

#include "ContactProbe.h"

using namespace Engine;
using PhysicsTesting::ContactProbe;
using PhysicsTesting::PhysicsWorldFixture;

namespace {

struct TriggerContacts : ::testing::Test, PhysicsWorldFixture {
    // A static 2 m trigger box at the origin and a 1 m kinematic box that the test moves.
    SceneObject& Zone = Object("Zone");
    SceneObject& Mover = Object("Mover", {-5, 0, 0});
    ContactProbe& ZoneProbe = Zone.AddComponent<ContactProbe>();
    ContactProbe* MoverProbe = nullptr;
    BoxCollider* MoverBox = nullptr;

    TriggerContacts() {
        Zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
        MoverBox = &Mover.AddComponent<BoxCollider>();
        Mover.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
        MoverProbe = &Mover.AddComponent<ContactProbe>();
    }
    void MoveTo(float x) { Mover.GetTransform().SetPosition({x, 0, 0}); }
};

TEST_F(TriggerContacts, PassingThroughGivesEnterStaysExitOnTheStepsItOverlaps) {
    // Overlap while |x| < 1.5. Each row: position for the next step, expected totals after it.
    struct Row {
        float X;
        int Enters, Stays, Exits;
    };
    const Row rows[] = {
        {-3.0f, 0, 0, 0}, {-2.0f, 0, 0, 0}, {-1.0f, 1, 0, 0}, {0.0f, 1, 1, 0},
        {1.0f, 1, 2, 0},  {2.0f, 1, 2, 1},  {3.0f, 1, 2, 1},
    };
    for (const Row& row : rows) {
        MoveTo(row.X);
        Steps(1);
        SCOPED_TRACE("x = " + std::to_string(row.X));
        for (ContactProbe* probe : {&ZoneProbe, MoverProbe}) {
            EXPECT_EQ(probe->OverlapBegins, row.Enters);
            EXPECT_EQ(probe->OverlapStays, row.Stays);
            EXPECT_EQ(probe->OverlapEnds, row.Exits);
        }
    }
    EXPECT_EQ(ZoneProbe.Calls, (std::vector<std::string>{"enter Mover", "stay Mover", "stay Mover", "exit Mover"}));
    EXPECT_EQ(MoverProbe->Calls, (std::vector<std::string>{"enter Zone", "stay Zone", "stay Zone", "exit Zone"}));
}

TEST_F(TriggerContacts, RestingInsideGivesOneStayPerStepAlsoWhileAsleep) {
    // A dynamic body, so that it falls asleep after a while; stays must go on regardless.
    Mover.GetComponent<Rigidbody>()->SetIsKinematic(false);
    MoveTo(0.0f);
    Steps(1);
    ASSERT_EQ(ZoneProbe.OverlapBegins, 1);
    Steps(10);
    EXPECT_EQ(ZoneProbe.OverlapStays, 10);
    Steps(190);
    EXPECT_TRUE(Mover.GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(ZoneProbe.OverlapStays, 200);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 0);
    // Moving the sleeping body out by its transform is seen at once.
    MoveTo(4.0f);
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
}

TEST_F(TriggerContacts, ADynamicBodyFlyingThroughIsSeenWhereEachStepStarts) {
    auto* body = Mover.GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    MoveTo(-3.1f);
    body->SetVelocity({10, 0, 0});  // 0.2 m per step: starts at x = -3.1 + 0.2k
    Steps(40);
    // Overlapping starts for k = 8 .. 22 (x = -1.5 + 0.1 .. 1.5 - 0.1): one enter, 14 stays, one exit.
    EXPECT_EQ(ZoneProbe.OverlapBegins, 1);
    EXPECT_EQ(ZoneProbe.OverlapStays, 14);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
    EXPECT_NEAR(body->Position().x, -3.1f + 0.2f * 40, 1e-3f);
}

TEST_F(TriggerContacts, ATriggerMeetsATriggerButTwoStaticCollidersNeverMeet) {
    MoverBox->SetIsTrigger(true);
    MoveTo(0.5f);
    Steps(2);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 1);
    EXPECT_EQ(MoverProbe->OverlapBegins, 1);
    EXPECT_EQ(ZoneProbe.OverlapStays, 1);

    SceneObject& otherZone = Object("OtherZone", {0.5f, 0, 0});
    otherZone.AddComponent<BoxCollider>(BoxCollider::Def{.IsTrigger = true});
    auto& otherProbe = otherZone.AddComponent<ContactProbe>();
    SceneObject& wall = Object("Wall", {0.2f, 0, 0});
    wall.AddComponent<BoxCollider>();
    Steps(3);
    EXPECT_EQ(otherProbe.OverlapBegins, 1);  // the mover only
    EXPECT_EQ(otherProbe.Calls[0], "enter Mover");
    EXPECT_EQ(ZoneProbe.OverlapBegins, 1);  // static colliders never meet it
    EXPECT_EQ(wall.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
}

TEST_F(TriggerContacts, DisablingOrDeactivatingInsideEndsThePairOnceAndReenablingEntersAgain) {
    MoveTo(0.0f);
    Steps(3);
    ASSERT_EQ(ZoneProbe.OverlapStays, 2);

    MoverBox->SetEnabled(false);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);    // at once
    EXPECT_EQ(MoverProbe->OverlapEnds, 1);  // the mover's other components are still enabled
    Steps(3);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
    EXPECT_EQ(ZoneProbe.OverlapStays, 2);

    MoverBox->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 2);

    Mover.SetActive(false);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 2);
    EXPECT_EQ(MoverProbe->OverlapEnds, 1);  // inactive objects receive nothing
    Steps(2);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 2);
}

TEST_F(TriggerContacts, DestroyingInsideGivesThePartnerOneExitAtTheEndOfTheFrame) {
    MoveTo(0.0f);
    Steps(2);
    Mover.Destroy();
    EXPECT_EQ(ZoneProbe.OverlapEnds, 0);
    Steps(1);  // this frame's step still sees it; the exit comes with its destruction
    EXPECT_EQ(ZoneProbe.OverlapStays, 2);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
    Steps(3);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
    EXPECT_EQ(Physics.ContactPairCount(), 0u);
}

TEST_F(TriggerContacts, AHandlerMayDestroyOrDisableTheOtherSideDuringDelivery) {
    // Two movers enter in the same step; the zone's handler destroys each and disables the box of
    // the first, so the second delivery meets a pair that has already ended.
    SceneObject& second = Object("Second", {5, 0, 0});
    second.AddComponent<BoxCollider>();
    second.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
    auto& secondProbe = second.AddComponent<ContactProbe>();
    int moverEnters = 0, moverExits = 0;  // the movers are gone after the frame: count through the handlers
    for (ContactProbe* probe : {MoverProbe, &secondProbe}) {
        probe->OnEnter = [&](Collider&) { ++moverEnters; };
        probe->OnExit = [&](Collider&) { ++moverExits; };
    }
    ZoneProbe.OnEnter = [&](Collider& other) {
        other.Owner().Destroy();
        other.SetEnabled(false);
    };
    MoveTo(0.3f);
    second.GetTransform().SetPosition({-0.3f, 0, 0});
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 2);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 2);  // each disable ends its pair within the same delivery
    EXPECT_EQ(ZoneProbe.Calls, (std::vector<std::string>{"enter Mover", "enter Second", "exit Mover", "exit Second"}));
    // The zone's side is told first; once its handler ended a pair, that pair's mover hears only the exit.
    EXPECT_EQ(moverEnters, 0);
    EXPECT_EQ(moverExits, 2);
    Steps(3);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 2);
    EXPECT_EQ(ZoneProbe.OverlapStays, 0);
    EXPECT_EQ(World.Scene().RootCount(), 1u);  // only the zone is left
}

TEST_F(TriggerContacts, AHandlerDestroyingItsOwnObjectIsSafe) {
    ZoneProbe.OnEnter = [&](Collider&) { Zone.Destroy(); };
    MoveTo(0.0f);
    Steps(1);
    EXPECT_EQ(MoverProbe->OverlapBegins, 1);
    EXPECT_EQ(MoverProbe->OverlapEnds, 1);  // when the zone went at the end of the frame
    Steps(2);
    EXPECT_EQ(MoverProbe->OverlapStays, 0);
}

TEST_F(TriggerContacts, ABodyObjectGetsTheContactsOfItsChildColliders) {
    MoverBox->SetEnabled(false);
    SceneObject& child = Mover.CreateChild("Child");
    child.GetTransform().SetLocalPosition({0, 0, 2});
    auto& childBox = child.AddComponent<BoxCollider>();
    auto& childProbe = child.AddComponent<ContactProbe>();
    EXPECT_EQ(childBox.AttachedRigidbody(), Mover.GetComponent<Rigidbody>());
    MoveTo(0.0f);
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 0);  // the child sits 2 m along z
    Mover.GetTransform().SetPosition({0, 0, -2});
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 1);
    EXPECT_EQ(ZoneProbe.Calls[0], "enter Child");
    EXPECT_EQ(childProbe.OverlapBegins, 1);
    EXPECT_EQ(MoverProbe->OverlapBegins, 1);
}

TEST_F(TriggerContacts, ABodysOwnPartsNeverMeetWhileItsTriggerComesAndGoes) {
    // A trigger child overlapping the mover's own solid box.
    SceneObject& sensor = Mover.CreateChild("Sensor");
    auto& sensorBox = sensor.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    auto& sensorProbe = sensor.AddComponent<ContactProbe>();
    auto meetsOwnParts = [&] {
        for (const ContactProbe* probe : {&sensorProbe, MoverProbe}) {
            for (const std::string& call : probe->Calls) {
                if (call.find("Mover") != std::string::npos || call.find("Sensor") != std::string::npos) return true;
            }
        }
        return false;
    };
    Steps(2);
    for (int round = 0; round < 2; ++round) {
        sensorBox.SetEnabled(false);
        Steps(1);
        sensorBox.SetEnabled(true);
        Steps(2);
    }
    EXPECT_FALSE(meetsOwnParts());
    MoveTo(0.0f);
    Steps(1);
    EXPECT_EQ(sensorProbe.Calls, (std::vector<std::string>{"enter Zone"}));
    EXPECT_FALSE(meetsOwnParts());
    // With no trigger riding on any body, two static colliders still never meet, and the body
    // still meets what it enters.
    sensorBox.SetEnabled(false);
    SceneObject& otherZone = Object("OtherZone", {0.5f, 0, 0});
    otherZone.AddComponent<BoxCollider>(BoxCollider::Def{.IsTrigger = true});
    auto& otherProbe = otherZone.AddComponent<ContactProbe>();
    const int zoneBegins = ZoneProbe.OverlapBegins;
    Steps(2);
    EXPECT_EQ(otherProbe.Calls, (std::vector<std::string>{"enter Mover", "stay Mover"}));
    EXPECT_EQ(ZoneProbe.OverlapBegins, zoneBegins);  // the other zone is no news to it
}

TEST_F(TriggerContacts, IgnoredLayersDoNotMeetUntilTheMatrixAllowsItAgain) {
    Zone.SetLayer(8);
    Mover.SetLayer(9);
    Physics.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics.GetIgnoreLayerCollision(9, 8));
    MoveTo(0.0f);
    Steps(3);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 0);
    Physics.IgnoreLayerCollision(8, 9, false);
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapBegins, 1);
    // Moving the mover to an ignored layer ends the pair at the next step.
    Physics.IgnoreLayerCollision(8, 10);
    Mover.SetLayer(10);
    Steps(1);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
}

TEST_F(TriggerContacts, ToggleIsTriggerSwitchesTheKindOfContact) {
    auto* body = Mover.GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    MoveTo(0.0f);
    Steps(1);
    ASSERT_EQ(ZoneProbe.OverlapBegins, 1);
    Zone.GetComponent<BoxCollider>()->SetIsTrigger(false);
    EXPECT_EQ(ZoneProbe.OverlapEnds, 1);
    Steps(1);
    EXPECT_EQ(ZoneProbe.HitBegins, 1);
}

TEST_F(TriggerContacts, ZonesPlacedOnOrMovedOffASleepingBodyAreSeen) {
    auto* body = Mover.GetComponent<Rigidbody>();
    body->SetIsKinematic(false);
    MoveTo(10.0f);
    Steps(1);
    body->Sleep();
    SceneObject& late = Object("Late", {10, 0, 0});
    late.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    auto& lateProbe = late.AddComponent<ContactProbe>();
    Steps(3);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(lateProbe.OverlapBegins, 1);
    EXPECT_EQ(lateProbe.OverlapStays, 2);
    late.GetTransform().SetPosition({20, 0, 0});
    Steps(1);
    EXPECT_EQ(lateProbe.OverlapEnds, 1);
    late.GetTransform().SetPosition({10.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(lateProbe.OverlapBegins, 2);
    // Growing the zone's box away from it (a shape change) keeps the pair.
    late.GetComponent<BoxCollider>()->SetSize({3, 3, 3});
    Steps(2);
    EXPECT_EQ(lateProbe.OverlapEnds, 1);
    EXPECT_EQ(lateProbe.OverlapStays, 4);
}

TEST_F(TriggerContacts, CopiesOfAnObjectTakeItsSettingsButNotItsPlaceInTheSimulation) {
    MoverBox->SetSize({0.5f, 0.5f, 0.5f});
    SceneObject& copy = World.World().Instantiate(Mover);
    copy.Name = "Copy";
    auto* copyBox = copy.GetComponent<BoxCollider>();
    ASSERT_NE(copyBox, nullptr);
    EXPECT_EQ(copyBox->Size(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(copyBox->InSimulation());
    EXPECT_EQ(copyBox->AttachedRigidbody(), copy.GetComponent<Rigidbody>());
    EXPECT_TRUE(copy.GetComponent<Rigidbody>()->IsKinematic());
    copy.GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(ZoneProbe.Calls, (std::vector<std::string>{"enter Copy"}));
    EXPECT_EQ(Physics.ColliderCount(), 3u);
    EXPECT_EQ(Physics.BodyCount(), 2u);
}

TEST(SceneUnload, ASurvivorStandingInAZoneOfAnUnloadedSceneHearsTheExit) {
    World world;
    Physics::Of(world).SetGravity({0, 0, 0});
    ContactProbe* zoneProbe = nullptr;
    world.SetBuildList({{"Level",
                         [&](Scene& scene) {
                             SceneObject& zone = scene.CreateObject("Zone");
                             zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {4, 4, 4}, .IsTrigger = true});
                             zoneProbe = &zone.AddComponent<ContactProbe>();
                             return true;
                         }},
                        {"Empty", [](Scene&) { return true; }}});
    ASSERT_TRUE(world.LoadSceneNow(0));
    SceneObject& player = world.CreateObject("Player");
    player.AddComponent<SphereCollider>();
    player.AddComponent<Rigidbody>();
    auto& playerProbe = player.AddComponent<ContactProbe>();
    world.KeepAcrossLoads(player);
    world.Step(PhysicsTesting::Step);
    ASSERT_EQ(playerProbe.OverlapBegins, 1);
    ASSERT_EQ(zoneProbe->OverlapBegins, 1);
    ASSERT_TRUE(world.LoadSceneNow(1));
    EXPECT_EQ(playerProbe.Calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    world.Step(PhysicsTesting::Step);
    EXPECT_EQ(playerProbe.OverlapEnds, 1);
    EXPECT_EQ(Physics::Of(world).ContactPairCount(), 0u);
    // Back in the level when the world goes: the teardown tells the survivor, then ends quietly.
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.Step(PhysicsTesting::Step);
    EXPECT_EQ(playerProbe.OverlapBegins, 2);
    playerProbe.OnExit = [&](Collider& other) { EXPECT_EQ(other.Owner().Name, "Zone"); };
}

}  // namespace
