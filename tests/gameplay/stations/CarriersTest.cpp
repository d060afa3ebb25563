// Carriers other than the player: the same carried stack with counts of its own. The player's
// counts (the display's) never move for them; their counts are saved under their place in the
// level and rebuilt with their pile; caps and a single hand-over station keep a helper to its
// route; a zone shared by several carriers is one visit.
#include <gtest/gtest.h>

#include <string>

#include "StationFixture.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"

using namespace Engine;
using StationTesting::ProbeTaker;
using StationTesting::StationWorld;

namespace {

// Adds a second carrier to the fixture's world, with counts of its own and a save store in a
// temporary folder. Folder must stay declared before Store: members are initialised in order, and
// the store's path is built from it.
struct Carriers : ::testing::Test, StationWorld {
    Testing::TempFolder Folder;
    SaveStore Store{Folder.Path() / "save.json"};
    SceneObject* OtherObject = nullptr;
    PlayerCollectable* Other = nullptr;

    Carriers() {
        World.World().SetSaves(&Store);
        Other = &MakeCarrier("Helper", {-30, 0, 0});
        Steps(1);
    }
    // Each call overwrites OtherObject, while Other is set only by the constructor. After a
    // further call the two belong to different carriers, so use the returned reference. The caller
    // must step the world before expecting the carrier to have started.
    PlayerCollectable& MakeCarrier(const std::string& name, Vector3 at) {
        OtherObject = &World.Create(name);
        OtherObject->GetTransform().SetPosition(at);
        OtherObject->AddComponent<BoxCollider>();
        OtherObject->AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
        auto& c = OtherObject->AddComponent<PlayerCollectable>();
        c.OwnCounts = true;
        c.StackParent = &OtherObject->CreateChild("Anchor").GetTransform();
        c.MaxCollectableCount = Limit;
        c.BindProgress({&Store, "Level0/Helper"});
        return c;
    }
    ProbeTaker& Station(const std::string& name, Vector3 at, ResourceType kind, int capacity) {
        auto& taker = Zone(name, at).AddComponent<ProbeTaker>();
        taker.Kind = kind;
        taker.Capacity = capacity;
        taker.Point = at + Vector3{0, 1, 0};
        return taker;
    }
};

// The helper and the player both hold Type0 here, 5 against 3, so a count or pile that mixed the
// two would show up in either check.
TEST_F(Carriers, AHelperCollectsAndHandsOverByThePlayersRulesWithoutTouchingThePlayersCounts) {
    Kind(0).SetLevel(3);
    Steps(1);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Other->CollectResource(ResourceType::Type0, {1, 0, 0}));
    EXPECT_EQ(Other->Count(ResourceType::Type0), 5);
    EXPECT_EQ(Other->CarriedObjectCount(ResourceType::Type0), 5) << "its pile shows its own count";
    EXPECT_EQ(Count(0), 3) << "the display's count is the player's";
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type0), 3);
    EXPECT_EQ(Store.LoadInt("Level0/Helper/Carried0", -1), 5) << "saved on every change";

    // The limit test is the player's: two below the carry limit.
    EXPECT_TRUE(Other->Collect(ResourceType::Type0, {1, 0, 0}, Limit->Value() - 2 - 5));
    // With a limit of 20 the call above took 13 units, from 5 to 18. At 18, two below the limit, a
    // single unit is refused.
    EXPECT_FALSE(Other->Collect(ResourceType::Type0, {1, 0, 0}, 1));

    auto& taker = Station("Mill", {-30, 0, 4}, ResourceType::Type0, 4);
    OtherObject->GetTransform().SetPosition({-30, 0, 4});
    // One step for the entry, then one unit a step. Eight steps are more than the four units need,
    // so the burst must stop at the station's capacity and leave 14 of 18.
    Steps(8);
    EXPECT_EQ(taker.Taken, 4);
    EXPECT_EQ(taker.Announced, 4);
    EXPECT_EQ(Other->Count(ResourceType::Type0), Limit->Value() - 2 - 4);
    EXPECT_EQ(Other->CarriedObjectCount(ResourceType::Type0), Other->Count(ResourceType::Type0));
    EXPECT_EQ(Count(0), 3);
}

TEST_F(Carriers, CapsAndTheRouteStationKeepAHelperToItsRoute) {
    // The caps are indexed by kind: 2 for Type0 and 0 for Type1. The request for 5 below is cut to
    // 2 and still reports success, because something was taken.
    Other->CarryCaps = {2, 0, -1, -1, -1};
    EXPECT_TRUE(Other->Collect(ResourceType::Type0, {1, 0, 0}, 5)) << "a call over the cap takes up to it";
    EXPECT_EQ(Other->Count(ResourceType::Type0), 2);
    EXPECT_FALSE(Other->Collect(ResourceType::Type0, {1, 0, 0}, 1));
    EXPECT_FALSE(Other->Collect(ResourceType::Type1, {1, 0, 0}, 1)) << "a kind capped at 0 is refused";
    EXPECT_EQ(Other->Count(ResourceType::Type1), 0);

    auto& route = Station("Route", {-30, 0, 10}, ResourceType::Type0, 5);
    auto& passing = Station("Passing", {-30, 0, 4}, ResourceType::Type0, 5);
    // Both stations take Type0 and have room for 5, so only this pointer can keep the passing one
    // at zero.
    Other->HandsOverOnlyTo = &route;
    OtherObject->GetTransform().SetPosition({-30, 0, 4});
    Steps(4);
    EXPECT_EQ(passing.Taken, 0) << "a station on the way gets nothing";
    OtherObject->GetTransform().SetPosition({-30, 0, 10});
    Steps(4);
    EXPECT_EQ(route.Taken, 2);
}

TEST_F(Carriers, OwnCountsAreRebuiltFromTheSaveAndADamagedOneIsBounded) {
    struct Case {
        int Stored, Played;
        bool Warned;
    };
    // An intact 4 is played as it is, -3 is raised to 0 and 5000 is cut to MaxCarryLimit. Only the
    // two corrected values log a warning.
    for (const Case c : {Case{4, 4, false}, Case{-3, 0, true}, Case{5000, PlayerCollectable::MaxCarryLimit, true}}) {
        SCOPED_TRACE("stored " + std::to_string(c.Stored));
        Store.SaveInt("Level1/Again/Carried1", c.Stored);
        LogCapture log;
        auto& again = MakeCarrier("Again" + std::to_string(c.Stored), {-40, 0, 0});
        // Replaces the binding MakeCarrier made, so this carrier works on the key stored above and
        // not on the one Other uses.
        again.BindProgress({&Store, "Level1/Again"});
        Steps(1);
        EXPECT_EQ(again.Count(ResourceType::Type1), c.Played);
        EXPECT_EQ(again.CarriedObjectCount(ResourceType::Type1), c.Played) << "the pile is rebuilt";
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.Warned);
        EXPECT_EQ(Count(1), 0);
        // The next case binds the same key, so this carrier has to be gone before that one is
        // made.
        again.Owner().Destroy();
        Steps(1);
    }
    Other->ForgetProgress();
    EXPECT_FALSE(Store.HasKey("Level0/Helper/Carried0"));
}

// Two carriers in one zone: the station sees one entry and one exit, a stay per carrier.
TEST_F(Carriers, AZoneSharedByTwoCarriersIsEnteredByTheFirstAndLeftByTheLast) {
    auto& zone = Zone("Zone", {0, 0, 20}).AddComponent<ObjectTrigger>();
    int enters = 0, exits = 0;
    auto in = zone.OnPlayerEnter.Connect([&] { ++enters; }, this);
    auto out = zone.OnPlayerExit.Connect([&] { ++exits; }, this);
    MovePlayer({0, 0, 20});
    Steps(2);
    OtherObject->GetTransform().SetPosition({0, 0, 20});
    Steps(2);
    EXPECT_EQ(enters, 1);
    MovePlayer({-20, 0, 0});
    Steps(2);
    EXPECT_EQ(exits, 0) << "the helper is still inside";
    // The player came first and left first, so the zone has to pass its Player pointer on to the
    // carrier that stayed.
    EXPECT_EQ(zone.Player.Get(), Other);
    OtherObject->GetTransform().SetPosition({-30, 0, 0});
    Steps(2);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(zone.IsPlayerInside());
}

TEST_F(Carriers, ThePlayerIsFoundAmongTheCarriers) {
    EXPECT_EQ(PlayerCollectable::FindPlayer(World.World()), Player);
    EXPECT_TRUE(Player->IsPlayer());
    EXPECT_FALSE(Other->IsPlayer());
}

}  // namespace
