// Givers: the giving step, the grid and marker variants, the wait-delay ring and the counter pop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StationFixture.h"
#include "gameplay/stations/GiverHelper.h"
#include "gameplay/stations/GiverWithGrid.h"
#include "gameplay/stations/GiverWithSpesificPositions.h"
#include "gameplay/stations/GiverWithWaitDelay.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/StackHolder.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;
using StationTesting::StationWorld;

namespace {

// Collected is shared: it counts the collected events of every giver that MakeGiver builds in a
// test.
struct Givers : ::testing::Test, StationWorld {
    int Collected = 0;

    // The giver is set up on activation but starts only on the next step. Tests can therefore
    // still change fields such as xCount on the returned giver, as long as they do so before
    // stepping or generating.
    template <class G>
    G& MakeGiver(const std::string& name, Vector3 at, ResourceType kind = ResourceType::Type0) {
        auto& o = Zone(name, at);
        o.SetActive(false);  // fields first, then set-up, as a scene load does
        auto& g = o.AddComponent<G>();
        g.CollectableType = kind;
        g.GenerationSpeed = 0.1f;
        g.OnCollectedResource.AddListener([this] { ++Collected; });
        o.SetActive(true);
        return g;
    }
    // The markers are children of the given object, one unit apart along x, so a unit on the wrong
    // marker is at least one unit off.
    std::vector<Transform*> Markers(SceneObject& parent, int n) {
        std::vector<Transform*> out;
        for (int i = 0; i < n; ++i) {
            auto& m = parent.CreateChild("Marker" + std::to_string(i));
            m.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 3});
            out.push_back(&m.GetTransform());
        }
        return out;
    }
    // Puts units straight on the pile without ResourceGenerate. It needs _stackHolder, which
    // set-up provides, so the giver must have been activated first.
    void Fill(Giver& g, int n) {
        for (int i = 0; i < n; ++i) {
            auto& u = g.Owner().CreateChild("U" + std::to_string(i)).AddComponent<Resource>();
            g._stackHolder->AddResourceToHolder(&u);
        }
    }
};

// There is no step here: all these links have to exist as soon as the object is activated.
TEST_F(Givers, SetUpFindsOrAddsPileZoneAndHelper) {
    auto& g = MakeGiver<GiverWithGrid>("Grid", {0, 0, 0});
    EXPECT_EQ(g._stackHolder.Get(), g.Owner().GetComponent<StackHolder>());
    EXPECT_NE(g.Owner().GetComponent<ObjectTrigger>(), nullptr);
    EXPECT_EQ(g.GiverHelper.Get(), g.Owner().GetComponent<GiverHelper>());
    EXPECT_EQ(g.ResourcePrefab.Get(), Kind(0).ResourcePrefab.Get());
}

TEST_F(Givers, EmptyGiverGivesNothingAndRaisesNothing) {
    MakeGiver<GiverWithGrid>("Grid", {0, 0, 0});
    MovePlayer({0, 0, 0});
    Steps(5);
    EXPECT_EQ(Count(0), 0);
    EXPECT_EQ(Collected, 0);
}

TEST_F(Givers, PileEmptiesOneUnitPerStepNewestFirstRaisingOncePerUnit) {
    auto& g = MakeGiver<GiverWithSpesificPositions>("Giver", {0, 0, 0});
    // In this mode units come only from ResourceGenerate calls, so the pile runs down to 0 instead
    // of starting a refill.
    g.isGeneratingWithResource = true;
    Fill(g, 3);
    // A copy, so it keeps its three handles while the holder's own list shrinks, and each can be
    // asked whether its unit is gone.
    const auto order = g._stackHolder->Resources;  // oldest first
    MovePlayer({0, 0, 0});
    Steps(1);  // entry: no stay yet
    EXPECT_EQ(g.PileCount(), 3);
    for (int step = 1; step <= 3; ++step) {
        Steps(1);
        EXPECT_EQ(g.PileCount(), 3 - step);
        for (int i = 0; i < 3; ++i) {
            // After step 1 only index 2, the newest, is destroyed; after step 2 indexes 1 and 2;
            // after step 3 all three.
            EXPECT_EQ(order[static_cast<size_t>(i)].WasDestroyed(), i >= 3 - step) << "newest first, step " << step;
        }
        EXPECT_EQ(Collected, step) << "listeners run once per unit";
    }
    EXPECT_EQ(Count(0), 3);
}

TEST_F(Givers, DisableAndEnableKeepOneSubscription) {
    auto& g = MakeGiver<GiverWithSpesificPositions>("Giver", {0, 0, 0});
    g.isGeneratingWithResource = true;
    Fill(g, 6);
    g.SetEnabled(false);
    g.SetEnabled(true);
    g.SetEnabled(false);
    g.SetEnabled(true);
    MovePlayer({0, 0, 0});
    // A doubled subscription would take two units per stay and give 4. The pile of six is large
    // enough not to hide that.
    Steps(3);  // entry + 2 stays
    EXPECT_EQ(Count(0), 2);
}

TEST_F(Givers, FullPlayerDrainsNothing) {
    auto& g = MakeGiver<GiverWithSpesificPositions>("Giver", {0, 0, 0});
    g.isGeneratingWithResource = true;
    Kind(0).SetLevel(18);  // at the limit of 20
    Steps(1);
    Fill(g, 2);
    MovePlayer({0, 0, 0});
    Steps(10);
    // The refused units must still be on the pile: a giver that removed a unit before the player
    // accepted it would lose it.
    EXPECT_EQ(g.PileCount(), 2);
    EXPECT_EQ(Count(0), 18);
    EXPECT_EQ(Collected, 0);
}

TEST_F(Givers, GridLayoutWalk) {
    struct Case {
        int X, Y, Z;
        Vector3 Offset;
        std::vector<Vector3> Expected;  // the first places
    };
    // Places run along x first, then back along negative z, then up. Place i is at x = i % X, row
    // (i / X) % Z and layer i / (X * Z), each times its offset. In the second case place 5 is x 1,
    // row 2, layer 0, and place 8 opens layer 1 at height 0.5.
    const Case cases[] = {
        {3, 1, 1, {1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {2,
         2,
         4,
         {1, 0.5f, 1},
         {{0, 0, 0},
          {1, 0, 0},
          {0, 0, -1},
          {1, 0, -1},
          {0, 0, -2},
          {1, 0, -2},
          {0, 0, -3},
          {1, 0, -3},
          {0, 0.5f, 0},
          {1, 0.5f, 0}}},
        {1, 2, 4, {1, 2, 1}, {{0, 0, 0}, {0, 0, -1}, {0, 0, -2}, {0, 0, -3}, {0, 2, 0}}},
        {2, 2, 2, {1, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 0, -2}, {1, 0, -2}, {0, 1, 0}}},  // zCount rows per layer
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        auto& g = MakeGiver<GiverWithGrid>("Grid" + std::to_string(n), {0, 0, 10.0f * static_cast<float>(n)});
        g.xCount = c.X;
        g.yCount = c.Y;
        g.zCount = c.Z;
        g.Offset = c.Offset;
        // Called directly, so the layout is ready without a step and uses the counts set just
        // above.
        g.InitializeGiver();
        EXPECT_EQ(g.MaxResourceCount, c.X * c.Y * c.Z);
        // Only the first places are listed for each case; the assert keeps the loop below from
        // indexing past the end.
        ASSERT_GE(g.Positions().size(), c.Expected.size());
        for (size_t i = 0; i < c.Expected.size(); ++i) EXPECT_EQ(g.Positions()[i], c.Expected[i]) << "place " << i;
    }
    auto& negative = MakeGiver<GiverWithGrid>("Negative", {0, 0, -10});
    // Two negative counts multiply to +4, so each count has to be bounded before the product is
    // taken.
    negative.xCount = -2;
    negative.zCount = -2;
    negative.InitializeGiver();
    EXPECT_EQ(negative.MaxResourceCount, 0) << "negative counts give no capacity, not a positive product";
}

TEST_F(Givers, GridFillsOnRealTimeAndRefillsOnlyWhenEmptied) {
    auto& g = MakeGiver<GiverWithGrid>("Grid", {0, 0, 0});
    g.xCount = 3;
    g.GenerationSpeed = 0.1f;
    Steps(1);
    World.World().GetTime().SetTimeScale(0.0f);  // real time drives it
    g.ResourceGenerate();
    // The first unit is made inside the call; the waits come only between units.
    EXPECT_EQ(g.PileCount(), 1);
    EXPECT_EQ(g._stackHolder->Resources[0]->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
    // 6 frames of 0.02 s are 0.12 s, one wait. The 10 frames further down add 0.2 s, enough for
    // the third unit.
    World.Step(6, 0.02f);  // just past 0.1 s
    ASSERT_EQ(g.PileCount(), 2);
    EXPECT_EQ(g._stackHolder->Resources[1]->GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
    World.Step(10, 0.02f);
    EXPECT_EQ(g.PileCount(), 3);
    EXPECT_TRUE(g.IsGenerationCompleted());
    World.World().GetTime().SetTimeScale(1.0f);

    MovePlayer({0, 0, 0});
    Steps(2);  // entry, one unit taken
    MovePlayer({-20, 0, 0});
    // 20 steps are about 0.4 s, several waits long, so a refill would have shown by now.
    Steps(20);
    EXPECT_EQ(g.PileCount(), 2) << "taking one from a full grid does not refill";
    MovePlayer({0, 0, 0});
    Steps(3);  // entry, then the last two units
    EXPECT_EQ(Count(0), 3);
    EXPECT_EQ(g.PileCount(), 1) << "taking the last one starts the refill at once";
    MovePlayer({-20, 0, 0});
    Steps(20);
    EXPECT_EQ(g.PileCount(), 3);
    // Three from the first fill and three from the refill.
    EXPECT_EQ(g.UnitsMade(), 6);
}

TEST_F(Givers, RepeatedGenerateCallsDoNotStackChains) {
    auto& g = MakeGiver<GiverWithGrid>("Grid", {0, 0, 0});
    g.xCount = 10;
    g.GenerationSpeed = 0.1f;
    Steps(1);
    // The first call makes a unit and starts the timed chain; the other four must find it running
    // and do nothing. Five chains would add several units after one wait instead of one.
    for (int i = 0; i < 5; ++i) g.ResourceGenerate();
    EXPECT_EQ(g.PileCount(), 1);
    Steps(6);  // just past 0.1 s
    EXPECT_EQ(g.PileCount(), 2);
}

TEST_F(Givers, GenerateBeforeStartInitialisesFirst) {
    auto& o = Zone("Late", {0, 0, 0});
    o.SetActive(false);
    auto& g = o.AddComponent<GiverWithGrid>();
    g.xCount = 2;
    o.SetActive(true);
    ASSERT_FALSE(g.IsStarted());
    // The object is active but no step has run, so this call has to build the places itself before
    // it can put a unit on one.
    g.ResourceGenerate();
    EXPECT_EQ(g.MaxResourceCount, 2);
    EXPECT_EQ(g.PileCount(), 1);
    Steps(1);
    EXPECT_EQ(g.MaxResourceCount, 2) << "Start does not initialise twice";
    // A second initialisation that appended its places would leave 4.
    EXPECT_EQ(g.Positions().size(), 2u);
}

TEST_F(Givers, PendingCallOfADestroyedGiverDoesNothing) {
    auto& g = MakeGiver<GiverWithGrid>("Grid", {0, 0, 0});
    g.xCount = 5;
    Steps(1);
    g.ResourceGenerate();
    // The call for the second unit is still waiting at this point. The baseline is taken one step
    // later, once the destruction has been carried out, and 30 steps run well past the wait.
    g.Owner().Destroy();
    Steps(1);
    const int before = LiveUnits();
    Steps(30);
    EXPECT_EQ(LiveUnits(), before);
    EXPECT_EQ(before, 0);
}

TEST_F(Givers, FedGiverMakesOneUnitPerCallOnItsMarkers) {
    auto& g = MakeGiver<GiverWithSpesificPositions>("Fed", {0, 0, 0});
    for (auto* m : Markers(g.Owner(), 5)) g.SpesificPositionsList.emplace_back(m);
    g.isGeneratingWithResource = true;
    Steps(1);
    for (int i = 0; i < 3; ++i) g.ResourceGenerate();
    // Also shows that no timer runs in this mode: two markers are still free, yet the pile stays
    // at 3.
    Steps(30);
    ASSERT_EQ(g.PileCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(Vector3::Distance(g._stackHolder->Resources[static_cast<size_t>(i)]->GetTransform().Position(),
                                    g.SpesificPositionsList[static_cast<size_t>(i)]->Position()),
                  1e-4f);
    }
}

TEST_F(Givers, TimedMarkerGiverFliesUnitsInAndStopsWhenFull) {
    auto& g = MakeGiver<GiverWithSpesificPositions>("Timed", {0, 0, 0});
    for (auto* m : Markers(g.Owner(), 2)) g.SpesificPositionsList.emplace_back(m);
    auto& from = g.Owner().CreateChild("From");
    from.GetTransform().SetLocalPosition({0, 5, 0});
    g.AnimateParent = &from.GetTransform();
    g.withAnimation = true;
    Steps(1);
    g.ResourceGenerate();
    // A unit counts as part of the pile as soon as it is made, while it is still flying to its
    // marker.
    ASSERT_EQ(g.PileCount(), 1);
    Resource* first = g._stackHolder->Resources[0].Get();
    // About 0.8 s, enough for the second unit's wait and for the first one's flight to end.
    Steps(40);
    EXPECT_EQ(g.PileCount(), 2);
    EXPECT_TRUE(g.IsGenerationCompleted());
    EXPECT_LT(Vector3::Distance(first->GetTransform().Position(), g.SpesificPositionsList[0]->Position()), 1e-3f);
    EXPECT_FALSE(g.HasPendingGeneration());
}

// ---- wait-delay giver ----

struct WaitDelay : Givers {
    // These stay null until Make has run, so each test calls it first.
    GiverWithWaitDelay* G = nullptr;
    Text* Counter = nullptr;
    Image* Ring = nullptr;

    // Everything is wired while the object is inactive, so set-up sees the markers, text and ring.
    // The closing step starts the giver; the player must enter after that.
    void Make(float speed, bool withAsset = true) {
        auto& o = Zone("Wait", {0, 0, 0});
        o.SetActive(false);
        G = &o.AddComponent<GiverWithWaitDelay>();
        G->CollectableType = ResourceType::Type0;
        G->GenerationSpeed = speed;
        if (withAsset) G->ResourceSo = &Kind(0);
        for (auto* m : Markers(o, 3)) G->SpesificPositionsList.emplace_back(m);
        Counter = &o.CreateChild("Count").AddComponent<Text>();
        Ring = &o.CreateChild("Ring").AddComponent<Image>();
        G->CountText = Counter;
        G->CircularBar = Ring;
        o.SetActive(true);
        Steps(1);
    }
};

TEST_F(WaitDelay, RingFillsBy0Point6TimesFrameTimeAndMakesAUnit) {
    Make(0.6f);  // 1 s of game time at any frame rate
    MovePlayer({0, 0, 0});
    World.Step(1, 0.02f);  // entry
    EXPECT_TRUE(G->IsGiving());
    // 0.5 s times 0.6 is 0.3 waited, and 0.3 of a speed of 0.6 is half the ring. One frame is
    // worth 0.02 of the ring, which the tolerance covers.
    World.Step(25, 0.02f);  // 0.5 s
    EXPECT_NEAR(Ring->GetFillAmount(), 0.5f, 0.03f);
    EXPECT_EQ(G->PileCount(), 0);
    World.Step(10, 0.05f);  // another 0.5 s in longer frames
    EXPECT_GE(G->UnitsMade(), 1);
    EXPECT_LE(Ring->GetFillAmount(), 1.0f);
    EXPECT_EQ(Counter->GetText(), std::to_string(Count(0)) + "/5");
}

TEST_F(WaitDelay, HoldingFiveDoesNotStartHoldingFourGivesExactlyOneMore) {
    Make(0.0f);  // a speed of 0 fills at once
    Kind(0).SetLevel(5);
    MovePlayer({0, 0, 0});
    Steps(20);
    EXPECT_FALSE(G->IsGiving());
    EXPECT_EQ(G->UnitsMade(), 0);
    MovePlayer({-20, 0, 0});
    Steps(1);
    // Set while the player is outside, so the next entry is the one that finds four held.
    Kind(0).SetLevel(4);
    MovePlayer({0, 0, 0});
    // At speed 0 the ring fills at once, so 30 steps would give many units if the giver did not
    // stop at five.
    Steps(30);
    EXPECT_EQ(G->UnitsMade(), 1);
    EXPECT_EQ(Count(0), 5);
    EXPECT_EQ(Counter->GetText(), "5/5");
    EXPECT_EQ(Ring->GetFillAmount(), 1.0f) << "no division by zero";
}

TEST_F(WaitDelay, LeavingHalfwayResetsTheRing) {
    Make(1.0f);
    MovePlayer({0, 0, 0});
    // Less than 0.8 s times 0.6 is about 0.47 of the 1.0 needed, so the player leaves before any
    // unit is made.
    Steps(40);
    EXPECT_GT(G->WaitedTime(), 0.3f);
    MovePlayer({-20, 0, 0});
    Steps(1);
    EXPECT_EQ(G->WaitedTime(), 0.0f);
    EXPECT_EQ(Ring->GetFillAmount(), 0.0f);
    EXPECT_FALSE(G->IsGiving());
}

TEST_F(WaitDelay, MissingAssetFallsBackToTheCollectableKind) {
    Make(0.0f, /*withAsset=*/false);
    Kind(0).SetLevel(5);
    // With ResourceSo unset, the 5 can only be read through CollectableType, and both the refusal
    // to start and the text depend on it.
    MovePlayer({0, 0, 0});
    Steps(5);
    EXPECT_FALSE(G->IsGiving());
    EXPECT_EQ(Counter->GetText(), "5/5");
}

TEST_F(Givers, ReenteringWhileTheCounterShrinksKeepsItShown) {
    auto& g = MakeGiver<GiverWithGrid>("Grid", {0, 0, 0});
    auto& canvas = g.Owner().CreateChild("Canvas");
    g.GiverHelper->Canvas = &canvas;
    g.GiverHelper->EnableCounterGUI();
    Steps(30);
    g.GiverHelper->DisableCounterGUI();
    Steps(10);  // 0.2 s into the 0.5 s shrink
    g.GiverHelper->EnableCounterGUI();
    // Runs past the moment the interrupted shrink would have ended; if it were still alive it
    // would hide or scale down the canvas here.
    Steps(40);
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_EQ(canvas.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

}  // namespace
