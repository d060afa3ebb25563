// The carried stack: collecting at the limit, hand-over bursts captured by their station, the
// pile re-lay, and counts and pile objects that always agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StationFixture.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Scalar.h"

using namespace Engine;
using StationTesting::ProbeTaker;
using StationTesting::StationWorld;

namespace {

struct CarriedStack : ::testing::Test, StationWorld {
    CarriedStack() { Steps(1); }  // everything started

    ProbeTaker& Station(const std::string& name, Vector3 at, ResourceType kind, int capacity) {
        auto& taker = Zone(name, at).AddComponent<ProbeTaker>();
        taker.Kind = kind;
        taker.Capacity = capacity;
        taker.Point = at + Vector3{0, 1, 0};
        return taker;
    }
    void Carry(int kind, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Player->CollectResource(static_cast<ResourceType>(kind), {3, 0, 0}));
    }
    // For kinds with unit objects: count and pile agree.
    void ExpectPileMatchesCounts() {
        for (int k : {0, 1}) {
            EXPECT_EQ(Player->CarriedObjectCount(static_cast<ResourceType>(k)), Count(k)) << "kind " << k;
        }
    }
};

TEST_F(CarriedStack, CollectStopsTwoBelowTheLimitButAMultiUnitCallTakesAll) {
    struct Case {
        int Start, Amount;
        bool Taken;
        int After;
    };
    for (const Case c : {Case{17, 1, true, 18}, Case{18, 1, false, 18}, Case{17, 3, true, 20}, Case{0, 0, true, 1}}) {
        SCOPED_TRACE("start " + std::to_string(c.Start) + " amount " + std::to_string(c.Amount));
        Kind(1).SetLevel(c.Start);  // the pile follows the count
        Steps(1);
        ASSERT_EQ(Player->CarriedObjectCount(ResourceType::Type1), c.Start);
        EXPECT_EQ(Player->Collect(ResourceType::Type1, {2, 0, 0}, c.Amount), c.Taken);
        EXPECT_EQ(Count(1), c.After);
        EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type1), c.After);
    }
}

// A pile of three across by two back: six to a layer, the layer's height one step each; the
// pile's top and the full state follow the count.
TEST_F(CarriedStack, ThePileIsABlockOfLayersAndIsFullAtTheLimit) {
    Player->PileColumns = 3;
    Player->PileRows = 2;
    Player->PileSpacing = {0.5f, 0.4f};
    struct Case {
        int Slot;
        Vector3 At;
    };
    for (const Case c :
         {Case{1, {-0.5f, 0.3f, 0}}, Case{2, {0, 0.3f, 0}}, Case{3, {0.5f, 0.3f, 0}}, Case{4, {-0.5f, 0.3f, -0.4f}},
          Case{6, {0.5f, 0.3f, -0.4f}}, Case{7, {-0.5f, 0.6f, 0}}, Case{13, {-0.5f, 0.9f, 0}}}) {
        const Vector3 p = Player->SlotPosition(c.Slot);
        EXPECT_NEAR(p.x, c.At.x, 1e-5f) << "slot " << c.Slot;
        EXPECT_NEAR(p.y, c.At.y, 1e-5f) << "slot " << c.Slot;
        EXPECT_NEAR(p.z, c.At.z, 1e-5f) << "slot " << c.Slot;
    }
    EXPECT_FALSE(Player->IsFull());
    Carry(1, 7);
    EXPECT_NEAR(Player->ReturnYPosition(), 0.6f, 1e-5f) << "seven units: two layers";
    Kind(1).SetLevel(Player->CarryLimit() - 3);
    Steps(1);
    EXPECT_FALSE(Player->IsFull());
    Kind(1).SetLevel(Player->CarryLimit() - 2);
    Steps(1);
    EXPECT_TRUE(Player->IsFull()) << "collecting more of the kind is refused now";
    EXPECT_FALSE(Player->Collect(ResourceType::Type1, {2, 0, 0}, 1));
}

TEST_F(CarriedStack, BurstGivesOneUnitPerFrameFromTheNextFrameUpToTheFreeAmount) {
    struct Case {
        int Carried, Given;
    };
    for (const Case c : {Case{4, 4}, Case{12, 10}}) {
        SCOPED_TRACE("carrying " + std::to_string(c.Carried));
        Kind(0).SetLevel(0);
        Carry(0, c.Carried);
        auto& taker = Station("Converter" + std::to_string(c.Carried), {0, 0, 0}, ResourceType::Type0, 10);
        MovePlayer({0, 0, 0});
        Steps(1);  // entry
        EXPECT_EQ(taker.Taken, 0) << "nothing in the frame of the entry";
        for (int frame = 1; frame <= c.Given; ++frame) {
            Steps(1);
            EXPECT_EQ(taker.Taken, frame);
            EXPECT_EQ(Count(0), c.Carried - frame);
        }
        Steps(3);
        EXPECT_EQ(taker.Taken, c.Given);
        EXPECT_EQ(Count(0), c.Carried - c.Given);
        ExpectPileMatchesCounts();
        MovePlayer({-20, 0, 0});
        Steps(1);
        taker.Owner().Destroy();
        Steps(1);
    }
}

TEST_F(CarriedStack, BurstGoesOnFrameByFrameAtTimeScaleZero) {
    Carry(0, 3);
    auto& taker = Station("Taker", {0, 0, 0}, ResourceType::Type0, 10);
    World.World().GetTime().SetTimeScale(0.0f);
    Player->GiveTo(taker, ResourceType::Type0, taker.Point, 3);
    EXPECT_EQ(taker.Taken, 0);
    for (int frame = 1; frame <= 3; ++frame) {
        Steps(1);
        EXPECT_EQ(taker.Taken, frame) << "a zero-second wait is the next frame, whatever the time scale";
    }
    World.World().GetTime().SetTimeScale(1.0f);
}

TEST_F(CarriedStack, CountsChangedWhileDisabledAreMirroredOnEnable) {
    Carry(1, 2);
    Player->SetEnabled(false);
    Kind(1).SetLevel(5);
    Player->SetEnabled(true);
    ExpectPileMatchesCounts();
}

TEST_F(CarriedStack, EntryHandsOverByKindAndFreeAmount) {
    struct Case {
        const char* What;
        ResourceType StationKind;
        int Capacity, Frames, Taken, WoodLeft;
    };
    const Case cases[] = {
        {"free amount 1 goes in the frame of the entry", ResourceType::Type0, 1, 1, 1, 4},
        {"nothing of the station's kind: nothing happens", ResourceType::Type1, 10, 5, 0, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Kind(0).SetLevel(5);
        Steps(1);
        const Vector3 at{0, 0, 10.0f * static_cast<float>(++n)};
        auto& station = Station("Station" + std::to_string(n), at, c.StationKind, c.Capacity);
        MovePlayer(at);
        Steps(c.Frames);
        EXPECT_EQ(station.Taken, c.Taken);
        EXPECT_EQ(Count(0), c.WoodLeft);
        EXPECT_EQ(Count(1), 0);
        ExpectPileMatchesCounts();
    }
}

TEST_F(CarriedStack, ReLayGroupsKindsAndStopsFlightsToOldSlots) {
    Kind(2).IsRealWorldResource = true;  // a third kind with objects for this layout
    auto& pile = Player->CollectedList;
    Carry(1, 1);  // A
    Carry(2, 1);  // B
    Carry(1, 1);  // C
    Carry(2, 1);  // D, still flying to slot 4
    Resource* a = pile[1].Objects[0].Get();
    Resource* b = pile[2].Objects[0].Get();
    Resource* c = pile[1].Objects[1].Get();
    auto& taker = Station("Taker", {0, 0, 0}, ResourceType::Type2, 1);
    MovePlayer({0, 0, 0});
    Steps(1);  // D goes; the others jump to their new slots at once
    ASSERT_EQ(taker.Taken, 1);
    EXPECT_EQ(a->GetTransform().LocalPosition(), Player->SlotPosition(1));
    EXPECT_EQ(c->GetTransform().LocalPosition(), Player->SlotPosition(2));
    EXPECT_EQ(b->GetTransform().LocalPosition(), Player->SlotPosition(3));
    Steps(30);  // no flight carries them on to their old slots
    EXPECT_EQ(c->GetTransform().LocalPosition(), Player->SlotPosition(2));
    EXPECT_EQ(b->GetTransform().LocalPosition(), Player->SlotPosition(3));
    EXPECT_EQ(Player->TotalCollectedCount(), 3);
}

TEST_F(CarriedStack, ANewUnitFliesToTheSlotAboveThePile) {
    auto& pile = Player->CollectedList[1].Objects;
    for (int n = 1; n <= 3; ++n) {
        Carry(1, 1);
        Steps(30);  // landed
        ASSERT_EQ(pile.size(), static_cast<size_t>(n));
        EXPECT_EQ(pile.back()->GetTransform().LocalPosition(), Player->SlotPosition(n)) << "unit " << n;
    }
    auto& taker = Station("Taker", {0, 0, 0}, ResourceType::Type1, 1);
    MovePlayer({0, 0, 0});
    Steps(1);
    ASSERT_EQ(taker.Taken, 1);
    MovePlayer({-20, 0, 0});
    Steps(30);
    Carry(1, 1);  // the slot the handed-over unit left is the one taken again
    Steps(30);
    ASSERT_EQ(pile.size(), 3u);
    EXPECT_EQ(pile.back()->GetTransform().LocalPosition(), Player->SlotPosition(3));
    for (size_t i = 0; i < pile.size(); ++i) {
        EXPECT_EQ(pile[i]->GetTransform().LocalPosition(), Player->SlotPosition(static_cast<int>(i) + 1)) << i;
    }
}

TEST_F(CarriedStack, KindZeroKeepsItsSlotAndOthersFillAroundIt) {
    Carry(1, 1);
    Carry(0, 1);  // slot 2
    Carry(1, 2);
    Steps(30);
    Resource* zero = Player->CollectedList[0].Objects[0].Get();
    auto& taker = Station("Taker", {0, 0, 0}, ResourceType::Type1, 1);
    MovePlayer({0, 0, 0});
    Steps(1);
    ASSERT_EQ(taker.Taken, 1);
    EXPECT_EQ(zero->GetTransform().LocalPosition(), Player->SlotPosition(2));
    EXPECT_EQ(Player->CollectedList[1].Objects[0]->GetTransform().LocalPosition(), Player->SlotPosition(1));
    EXPECT_EQ(Player->CollectedList[1].Objects[1]->GetTransform().LocalPosition(), Player->SlotPosition(3));
}

TEST_F(CarriedStack, LeavingOneStationStopsOnlyItsBurst) {
    Carry(0, 8);
    Carry(1, 8);
    auto& a = Station("A", {0, 0, 0}, ResourceType::Type0, 10);
    auto& b = Station("B", {2.0f, 0, 0}, ResourceType::Type1, 10);
    MovePlayer({0.2f, 0, 0});  // in A only
    Steps(3);
    MovePlayer({1.0f, 0, 0});  // in both
    Steps(3);
    MovePlayer({2.0f, 0, 0});  // left A, still in B
    Steps(1);
    const int takenByA = a.Taken;
    Steps(10);
    EXPECT_EQ(a.Taken, takenByA) << "A's burst stopped";
    EXPECT_EQ(b.Taken, 8) << "B's burst ran on";
    EXPECT_EQ(Count(0), 8 - a.Taken) << "A's remaining units stay with the player";
    ExpectPileMatchesCounts();
}

TEST_F(CarriedStack, UnitsInFlightLandAtTheirOwnStationOrComeBack) {
    // Kind 2 is counted only: its units fly (0.3 s) before the station hears of them.
    Carry(2, 6);
    auto& a = Station("A", {0, 0, 0}, ResourceType::Type2, 3);
    auto& b = Station("B", {2.5f, 0, 0}, ResourceType::Type2, 10);
    MovePlayer({0, 0, 0});
    Steps(4);  // 3 units handed to A, flying
    EXPECT_EQ(Count(2), 3);
    EXPECT_EQ(Player->UnitsInFlight(), 3);
    MovePlayer({2.5f, 0, 0});  // into B while A's units fly
    Steps(30);
    EXPECT_EQ(a.Taken, 3) << "every unit of A's hand-over lands at A";
    EXPECT_EQ(b.Taken, 3);
    EXPECT_EQ(Count(2), 0);

    // A station destroyed while its units fly: they come back.
    Carry(2, 2);
    auto& c = Station("C", {-5, 0, 0}, ResourceType::Type2, 2);
    MovePlayer({-5, 0, 0});
    Steps(3);
    ASSERT_EQ(Count(2), 0);
    c.Owner().Destroy();
    Steps(30);
    EXPECT_EQ(Count(2), 2);
    EXPECT_EQ(Player->UnitsInFlight(), 0);
}

// Every unit is announced to its station as it leaves, before it lands, whatever its kind: the
// station can count it as room taken and save it as arrived.
TEST_F(CarriedStack, EveryUnitIsAnnouncedToItsStationWhenItLeaves) {
    for (int kind : {0, 2}) {  // a pile object handed at once; a counted-only copy that flies
        SCOPED_TRACE(kind);
        Carry(kind, 2);
        auto& s = Station("S" + std::to_string(kind), {0, 0, 0}, static_cast<ResourceType>(kind), 2);
        Player->GiveTo(s, static_cast<ResourceType>(kind), s.Point, 1);
        EXPECT_EQ(s.Announced, 1);
        EXPECT_EQ(s.Taken, kind == 0 ? 1 : 0);
        Steps(30);
        EXPECT_EQ(s.Taken, 1);
        EXPECT_EQ(Player->UnitsInFlight(), 0);
        s.Owner().Destroy();
        Kind(kind).SetLevel(0);
        Steps(1);
    }
}

// A unit coming back from a station that went, while its kind is at its maximum, is not dropped:
// the count goes past the maximum (and is saved so), and nothing is logged as an error.
TEST_F(CarriedStack, AUnitComingBackAtTheMaximumTakesTheCountPastIt) {
    Engine::LogCapture log;
    Kind(2).MaximumLevel = 3;
    Carry(2, 3);
    auto& s = Station("S", {0, 0, 0}, ResourceType::Type2, 5);
    Player->GiveTo(s, ResourceType::Type2, s.Point, 1);
    ASSERT_EQ(Count(2), 2);
    ASSERT_EQ(Player->UnitsInFlight(), 1);
    Carry(2, 1);  // back at the maximum while the unit flies
    ASSERT_TRUE(Kind(2).IsMaxedOut);
    s.Owner().Destroy();
    Steps(30);
    EXPECT_EQ(Count(2), 4);
    EXPECT_TRUE(Kind(2).IsMaxedOut) << "nothing more is collected until it is spent below the maximum";
    EXPECT_FALSE(Player->CollectResource(ResourceType::Type2, {3, 0, 0}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// A carrier that goes while its units fly lands them at their stations at once.
TEST_F(CarriedStack, ACarrierThatGoesLandsItsFlightsAtTheirStations) {
    Carry(2, 2);
    auto& s = Station("S", {0, 0, 0}, ResourceType::Type2, 5);
    Player->GiveTo(s, ResourceType::Type2, s.Point, 1);
    Player->GiveTo(s, ResourceType::Type2, s.Point, 1);
    ASSERT_EQ(s.Taken, 0);
    PlayerObject->Destroy();
    Steps(30);
    EXPECT_EQ(s.Taken, 2);
    EXPECT_EQ(Count(2), 0);
}

TEST_F(CarriedStack, KindWithoutObjectsTellsTheStationAtOnce) {
    Kind(3).SetLevel(2);  // real-world, no template: nothing on the pile
    Steps(1);
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type3), 0);
    auto& t = Station("T", {0, 0, 0}, ResourceType::Type3, 1);
    MovePlayer({0, 0, 0});
    Steps(1);
    EXPECT_EQ(t.Taken, 1);
    EXPECT_EQ(Count(3), 1);
}

TEST_F(CarriedStack, CountsChangedElsewhereAreMirroredOnThePile) {
    Manager->IncreaseResource(3, ResourceType::Type0);  // a tree: one more, three icons
    EXPECT_EQ(Count(0), 1);
    ExpectPileMatchesCounts();
    Carry(0, 2);
    Kind(0).Decrease();  // the sale lowers the count without touching the pile
    ExpectPileMatchesCounts();
    Manager->FromWhichResourceType = ResourceType::Type0;
    Manager->ToWhichResourceType = ResourceType::Type1;
    Manager->SellResourceButton();
    EXPECT_EQ(Count(0), 0);
    EXPECT_EQ(Count(1), 2);
    ExpectPileMatchesCounts();
    Steps(1);
    EXPECT_EQ(LiveUnits(), 2);
}

TEST_F(CarriedStack, FlightFromTheOriginStartsBesideThePlayer) {
    MovePlayer({5, 0, 0});
    Steps(1);
    ASSERT_TRUE(Player->CollectResource(ResourceType::Type0, {0, 0, 0}));
    Resource* unit = Player->CollectedList[0].Objects[0].Get();
    // The tween starts on its first update: the object is still where it was spawned.
    EXPECT_LT(Vector3::Distance(unit->GetTransform().Position(), Vector3{6, 0, 0}), 1e-4f);
}

TEST_F(CarriedStack, PileIsRebuiltFromTheCountsAtStart) {
    Kind(1).SetLevel(4);
    auto& other = World.Create("Second");
    other.AddComponent<BoxCollider>();
    auto& second = other.AddComponent<PlayerCollectable>();
    EXPECT_EQ(second.CarriedObjectCount(ResourceType::Type1), 0);
    Steps(1);
    EXPECT_EQ(second.CarriedObjectCount(ResourceType::Type1), 4);
    EXPECT_EQ(second.TotalCollectedCount(), 4 + Player->CarriedObjectCount(ResourceType::Type0));
}

}  // namespace
