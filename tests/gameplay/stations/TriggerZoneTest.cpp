// Player-only trigger zones and station piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StationFixture.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/StackHolder.h"

using namespace Engine;
using StationTesting::StationWorld;

namespace {

// Declared before the world so that it outlives the world's teardown.
struct CallLog {
    // Both kinds of listener write to this one list, so its order shows which ran first.
    std::vector<std::string> Calls;
};

// Bases are built in the order listed and destroyed in reverse, so CallLog has to stay ahead of
// StationWorld: the listeners may still write to Calls while the world is torn down. The members
// follow the same rule, as Trigger is made from ZoneObject.
struct TriggerZone : ::testing::Test, CallLog, StationWorld {
    SceneObject& ZoneObject = Zone("Zone", {0, 0, 0});
    ObjectTrigger& Trigger = ZoneObject.AddComponent<ObjectTrigger>();
    std::vector<Connection> Connections;

    TriggerZone() {
        // Each event is heard twice, through the zone's listener list and through a connection
        // made in code. The prefixes "list" and "code" keep the two apart in Calls.
        Trigger.TriggerEnter.AddListener([this] { Calls.push_back("list enter"); });
        Trigger.TriggerStay.AddListener([this] { Calls.push_back("list stay"); });
        Trigger.TriggerExit.AddListener([this] { Calls.push_back("list exit"); });
        Connections.push_back(Trigger.OnPlayerEnter.Connect([this] { Calls.push_back("code enter"); }));
        Connections.push_back(Trigger.OnPlayerStay.Connect([this] { Calls.push_back("code stay"); }));
        Connections.push_back(Trigger.OnPlayerExit.Connect([this] { Calls.push_back("code exit"); }));
    }
    int CountOf(const std::string& call) const {
        return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
    }
};

TEST_F(TriggerZone, PlayerEntersStaysTenStepsAndLeavesListsFirst) {
    MovePlayer({0, 0, 0});
    Steps(1);
    // The step of entry gives an enter but no stay, so the ten steps below give exactly ten stays
    // and the first of them sits at index 2.
    EXPECT_EQ(Calls, (std::vector<std::string>{"list enter", "code enter"}));
    EXPECT_EQ(Trigger.Player.Get(), Player);
    EXPECT_EQ(Trigger.triggeredObject.Get(), PlayerObject);
    EXPECT_TRUE(Trigger.IsPlayerInside());
    Steps(10);
    EXPECT_EQ(CountOf("list stay"), 10);
    EXPECT_EQ(CountOf("code stay"), 10);
    EXPECT_EQ(Calls[2], "list stay");
    EXPECT_EQ(Calls[3], "code stay");
    MovePlayer({-20, 0, 0});
    Steps(1);
    EXPECT_EQ(Calls[Calls.size() - 2], "list exit");
    EXPECT_EQ(Calls.back(), "code exit");
    EXPECT_FALSE(Trigger.IsPlayerInside());
    EXPECT_EQ(Trigger.Player.Get(), Player) << "the last player is kept after the exit";
}

TEST_F(TriggerZone, NonPlayerColliderInvokesNothing) {
    auto& crate = World.Create("Crate");
    crate.AddComponent<BoxCollider>();
    // A kinematic body is not pushed by forces or gravity, so the crate stays where it was created
    // for all five steps.
    crate.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
    Steps(5);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Trigger.Player.Get(), nullptr);
}

TEST_F(TriggerZone, PlayerWithTwoCollidersEntersOnceStaysOncePerStepLeavesOnce) {
    auto& arm = PlayerObject->CreateChild("Arm");
    arm.GetTransform().SetLocalPosition({0.8f, 0, 0});
    arm.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {0.5f, 0.5f, 0.5f}});
    // The arm is centred 0.8 from the body, at x = -0.8, and its box spans -1.05 to -0.55. That
    // reaches the zone while the body is still outside.
    MovePlayer({-1.6f, 0, 0});  // only the arm reaches in
    Steps(1);
    EXPECT_EQ(CountOf("code enter"), 1);
    MovePlayer({0, 0, 0});  // both inside
    Steps(5);
    EXPECT_EQ(CountOf("code enter"), 1);
    EXPECT_EQ(CountOf("code stay"), 5);
    // Exit depends on the last of the player's colliders leaving, not on the first, so losing the
    // body alone sends nothing.
    MovePlayer({-1.6f, 0, 0});  // the body leaves, the arm stays in
    Steps(1);
    EXPECT_EQ(CountOf("code exit"), 0);
    MovePlayer({-20, 0, 0});
    Steps(1);
    EXPECT_EQ(CountOf("code exit"), 1);
}

TEST_F(TriggerZone, PlayerDisabledOrDestroyedInsideGetsItsExit) {
    MovePlayer({0, 0, 0});
    Steps(2);
    // The exit must arrive within this call, since no step runs before the check. Destroying the
    // player below is given two steps instead.
    PlayerObject->SetActive(false);
    EXPECT_EQ(CountOf("code exit"), 1);
    EXPECT_FALSE(Trigger.IsPlayerInside());
    PlayerObject->SetActive(true);
    Steps(2);
    EXPECT_EQ(CountOf("code enter"), 2);
    PlayerObject->Destroy();
    Steps(2);
    EXPECT_EQ(CountOf("code exit"), 2);
}

TEST_F(TriggerZone, ZoneDisabledWithThePlayerInsideSendsTheExitAndReentersWhenEnabled) {
    MovePlayer({0, 0, 0});
    Steps(2);
    Trigger.SetEnabled(false);
    EXPECT_EQ(CountOf("code exit"), 1);
    Steps(3);
    // The player has not moved meanwhile, so the enter has to come from finding a collider already
    // inside, not from one crossing the edge.
    Trigger.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(CountOf("code enter"), 2);
    EXPECT_TRUE(Trigger.IsPlayerInside());
}

// ---- piles ----

struct Pile : ::testing::Test, StationWorld {
    SceneObject& Station = World.Create("Station");
    StackHolder& Holder = Station.AddComponent<StackHolder>();
    // Makes a unit under the station without putting it on the pile; only AddResourceToHolder does
    // that.
    Resource& Unit(const std::string& name) { return Station.CreateChild(name).AddComponent<Resource>(); }
};

TEST_F(Pile, LastInFirstOut) {
    Resource& a = Unit("A");
    Resource& b = Unit("B");
    Resource& c = Unit("C");
    Holder.AddResourceToHolder(&a);
    Holder.AddResourceToHolder(&b);
    Holder.AddResourceToHolder(&c);
    Holder.AddResourceToHolder(&c);  // twice: still one entry
    EXPECT_EQ(Holder.ResourceCount(), 3);
    EXPECT_EQ(Holder.ReturnLastResource(), &c);
    // Removing takes the unit off the pile and also requests the destruction of its object. The
    // unit below it becomes the top and is left alone.
    EXPECT_TRUE(Holder.RemoveResourceFromHolder(&c));
    EXPECT_EQ(Holder.ReturnLastResource(), &b);
    EXPECT_TRUE(c.Owner().IsDestroyRequested());
    EXPECT_FALSE(b.Owner().IsDestroyRequested());
}

TEST_F(Pile, RemovesAndDestroysOnlyWhatItHolds) {
    Resource& held = Unit("Held");
    Resource& foreign = Unit("Foreign");
    EXPECT_FALSE(Holder.RemoveResourceFromHolder(&foreign)) << "empty pile";
    EXPECT_EQ(Holder.ReturnLastResource(), nullptr) << "the top of an empty pile is none";
    Holder.AddResourceToHolder(&held);
    // A unit the holder does not have is refused with false and its object is left alive, whether
    // the pile is empty, as above, or not. Null is refused the same way.
    EXPECT_FALSE(Holder.RemoveResourceFromHolder(&foreign));
    EXPECT_FALSE(Holder.RemoveResourceFromHolder(nullptr));
    EXPECT_FALSE(foreign.Owner().IsDestroyRequested());
    EXPECT_EQ(Holder.ResourceCount(), 1);
    // Detaching ends the holder's claim on the unit without destroying it, so the later removal
    // finds nothing and returns false.
    EXPECT_TRUE(Holder.DetachResource(&held));
    EXPECT_FALSE(held.Owner().IsDestroyRequested()) << "detaching leaves the unit alive";
    EXPECT_FALSE(Holder.RemoveResourceFromHolder(&held)) << "removed twice";
}

TEST_F(Pile, UnitDestroyedElsewhereDropsOut) {
    Resource& a = Unit("A");
    Resource& b = Unit("B");
    Holder.AddResourceToHolder(&a);
    Holder.AddResourceToHolder(&b);
    // The holder is not told about this destruction. After one step the entry must be gone from
    // both the count and the top, or callers would be handed a dead unit.
    b.Owner().Destroy();
    Steps(1);
    EXPECT_EQ(Holder.ResourceCount(), 1);
    EXPECT_EQ(Holder.ReturnLastResource(), &a);
}

}  // namespace
