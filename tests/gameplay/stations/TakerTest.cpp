// The taker: its answers to the carried stack, its slots and counter, and conversion into its giver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StationFixture.h"
#include "gameplay/stations/GiverWithSpesificPositions.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/StackHolder.h"
#include "gameplay/stations/Taker.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace Engine;
using StationTesting::StationWorld;

namespace {

// Make has to run first in each test, since the four pointers are null until it has built the
// giver and the taker. Tests then feed the taker either through Arrive or by walking the fixture's
// player into its zone, and advance time with Steps, where one step is 0.02 s (150 steps are 3 s).
struct Takers : ::testing::Test, StationWorld {
    Taker* T = nullptr;
    GiverWithSpesificPositions* Out = nullptr;
    Text* Counter = nullptr;
    SceneObject* Converter = nullptr;
    std::vector<double> ConvertedAt;  // real seconds of each OnConverted

    // A converter of kind 0 with `slots` slots feeding a giver of kind 1 with `room` markers.
    void Make(int slots, int room, bool converting = true, float speed = 1.0f) {
        auto& giverObject = Zone("Out", {0, 0, 10});
        // The giver stays inactive until its fields and markers are filled in, so nothing that
        // runs on activation sees a half-built station. The taker below is built the same way,
        // after the giver it points to.
        giverObject.SetActive(false);
        Out = &giverObject.AddComponent<GiverWithSpesificPositions>();
        Out->CollectableType = ResourceType::Type1;
        Out->isGeneratingWithResource = true;
        for (int i = 0; i < room; ++i) {
            auto& m = giverObject.CreateChild("M" + std::to_string(i));
            m.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
            Out->SpesificPositionsList.emplace_back(&m.GetTransform());
        }
        giverObject.SetActive(true);

        auto& o = Zone("Taker", {0, 0, 0});
        o.SetActive(false);
        o.AddComponent<ObjectTrigger>();
        T = &o.AddComponent<Taker>();
        T->TakerType = ResourceType::Type0;
        T->IsTakerAndGiver = converting;
        T->ConvertingSpeed = speed;
        T->Giver = Out;
        for (int i = 0; i < slots; ++i) {
            auto& s = o.CreateChild("Slot" + std::to_string(i));
            s.GetTransform().SetLocalPosition({0, 0.5f * static_cast<float>(i), 1});
            T->TakerPositions.emplace_back(&s.GetTransform());
        }
        Converter = &o.CreateChild("Converter");
        Converter->GetTransform().SetLocalPosition({0, 2, 0});
        T->ConverterObj = Converter;
        Counter = &o.CreateChild("Count").AddComponent<Text>();
        T->CounterText = Counter;
        // This listener is the link between a conversion and its product: it notes the time, then
        // has the giver generate one unit. Without it the taker would use up its pile while Out
        // stayed empty.
        T->OnConverted.AddListener([this] {
            ConvertedAt.push_back(World.World().GetTime().RealTimeSinceStart());
            Out->ResourceGenerate();
        });
        o.SetActive(true);
        Steps(1);
    }
    // Reports n arrivals straight to the taker within one step, with no carrier or hand-over
    // involved, so the pile size is known exactly.
    void Arrive(int n) {
        for (int i = 0; i < n; ++i) T->OnTakedResource();
    }
};

TEST_F(Takers, AnswersFreeSpaceAmountAndPoint) {
    Make(4, 5, /*converting=*/false);
    Arrive(1);
    EXPECT_TRUE(T->IsThereFreeSpace());
    EXPECT_EQ(T->GetFreeResourceAmount(), 3);
    // The next free point is the slot whose index equals the pile count: with one unit on the
    // taker it is slot 1, and three of the four slots remain.
    EXPECT_EQ(T->GetFreePoint(), T->TakerPositions[1]->Position());
    EXPECT_EQ(T->GetResourceType(), ResourceType::Type0);
    Arrive(3);
    EXPECT_FALSE(T->IsThereFreeSpace());
    EXPECT_EQ(T->GetFreeResourceAmount(), 0);
    EXPECT_EQ(Counter->GetText(), "4/4");
}

TEST_F(Takers, FullTakerIsHandedNothing) {
    Make(2, 5, /*converting=*/false);
    Arrive(2);
    Kind(0).SetLevel(5);
    Steps(1);
    // The player brings five matching units into the zone of a taker that already holds two of
    // two. After 0.2 s both counts must be unchanged, so the refusal costs the carrier nothing.
    MovePlayer({0, 0, 0});
    Steps(10);
    EXPECT_EQ(Count(0), 5);
    EXPECT_EQ(T->PileCount(), 2);
}

TEST_F(Takers, UnitBeyondTheLastSlotIsAcceptedOnTheLastSlot) {
    Make(2, 5, /*converting=*/false);
    Arrive(3);
    EXPECT_EQ(T->PileCount(), 3);
    // Three units on two slots would give -1 by plain subtraction, but the free amount stops at 0.
    // The free point likewise stays on slot 1 instead of running past the list, while the counter
    // shows the true pile, 3/2.
    EXPECT_EQ(T->GetFreeResourceAmount(), 0);
    EXPECT_LT(Vector3::Distance(T->GetFreePoint(), T->TakerPositions[1]->Position()), 1e-5f);
    EXPECT_EQ(Counter->GetText(), "3/2");
}

// ConvertingSpeed is an interval in seconds, so a larger value converts more slowly. With 0.5 the
// conversions fall about 0.5, 1.0 and 1.5 s after the arrivals, and the first one waits a full
// interval too. The 0.03 tolerance is one and a half steps.
TEST_F(Takers, ConvertsEachUnitOnceConvertingSpeedApart) {
    Make(4, 5, true, 0.5f);
    const double first = World.World().GetTime().RealTimeSinceStart();
    Arrive(3);
    Steps(150);  // 3 s
    ASSERT_EQ(ConvertedAt.size(), 3u);
    EXPECT_NEAR(ConvertedAt[0] - first, 0.5, 0.03);
    EXPECT_NEAR(ConvertedAt[1] - ConvertedAt[0], 0.5, 0.03);
    EXPECT_NEAR(ConvertedAt[2] - ConvertedAt[1], 0.5, 0.03);
    EXPECT_EQ(Out->PileCount(), 3);
    EXPECT_EQ(T->ConvertedCount(), 3);
    EXPECT_EQ(T->PileCount(), 0);
    EXPECT_FALSE(T->IsConverting);
    EXPECT_EQ(Counter->GetText(), "0/4");
}

TEST_F(Takers, ConversionFasterThanTheFlightConvertsEachUnitOnce) {
    // At 0.05 s apart, the next conversion starts while earlier units are still in flight. A unit
    // must not be picked a second time then, which would show as more than four conversions or a
    // wrong number of live units.
    Make(4, 10, true, 0.05f);
    Arrive(4);
    Steps(100);
    EXPECT_EQ(ConvertedAt.size(), 4u);
    EXPECT_EQ(T->ConvertedCount(), 4);
    EXPECT_EQ(Out->PileCount(), 4);
    EXPECT_EQ(LiveUnits(), 4) << "the four output units; every input unit destroyed once";
}

TEST_F(Takers, FullGiverPausesConversionUntilItGivesAUnitOut) {
    Make(4, 1, true, 0.2f);
    Arrive(3);
    // One second is room for five intervals of 0.2 s, yet only one conversion happens because the
    // giver's single marker is taken.
    Steps(50);
    EXPECT_EQ(ConvertedAt.size(), 1u);
    EXPECT_EQ(T->PileCount(), 2) << "units wait on the taker";
    EXPECT_FALSE(T->IsConverting);
    MovePlayer(Out->GetTransform().Position());
    Steps(30);  // the player takes the output, and the taker resumes by itself
    EXPECT_EQ(ConvertedAt.size(), 3u);
    EXPECT_EQ(Count(1), 3);
    EXPECT_EQ(T->PileCount(), 0);
}

// A carrier that walks out of a converter's zone in the middle of a hand-over: what it handed over
// stays the converter's and is converted, the burst stops at once, the rest stays on the carrier's
// pile (objects and count agree), and walking back in hands the rest over. For a kind with pile
// objects (handed at once) and a counted-only kind (flying units still land after the leave).
struct TakerLeftMidHandOver : Takers, ::testing::WithParamInterface<int> {};

TEST_P(TakerLeftMidHandOver, KeepsWhatWasGivenAndTheRestStaysCarried) {
    const int kind = GetParam();
    Make(8, 10, true, 0.25f);
    // Make sets kind 0, so the kind under test is put in afterwards, before any unit is collected.
    T->TakerType = static_cast<ResourceType>(kind);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Player->CollectResource(static_cast<ResourceType>(kind), {3, 0, 0}));
    Steps(30);  // every unit on the back
    MovePlayer({0, 0, 0});
    Steps(3);
    MovePlayer({-20, 0, 0});
    Steps(1);
    // The number handed over in three steps is measured, not assumed. The later checks hold for
    // any value from 1 to 5, so a change of hand-over pace breaks the test only if none or all six
    // get across.
    const int handed = 6 - Count(kind);
    ASSERT_GT(handed, 0);
    ASSERT_LT(handed, 6) << "the carrier left before the hand-over was done";

    Steps(200);  // 4 s: every handed unit lands and is converted
    EXPECT_EQ(Count(kind), 6 - handed) << "no unit goes to a zone the carrier left";
    EXPECT_EQ(Player->RunningBursts(), 0);
    EXPECT_EQ(Player->UnitsInFlight(), 0);
    // Only kind 0 has objects on the carrier's pile to compare with its count.
    if (kind == 0) {
        EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type0), Count(0));
    }
    EXPECT_EQ(T->ConvertedCount(), handed) << "the converter keeps and converts what it was given";
    EXPECT_EQ(T->PileCount(), 0);
    EXPECT_EQ(Out->PileCount(), handed);

    MovePlayer({0, 0, 0});
    Steps(200);
    EXPECT_EQ(Count(kind), 0) << "coming back in hands the rest over";
    EXPECT_EQ(T->ConvertedCount(), 6);
    EXPECT_EQ(Out->PileCount(), 6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TakerLeftMidHandOver, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == 0 ? std::string("PileObjects") : std::string("CountedOnly");
                         });

TEST_F(Takers, PendingConversionOfADestroyedTakerDoesNothing) {
    Make(4, 5, true, 0.2f);
    Arrive(2);
    // 12 steps are 0.24 s: the conversion at 0.2 s has happened and the one due at 0.4 s is
    // pending when the taker is destroyed. The 1.2 s that follow would reveal a late callback.
    Steps(12);  // one conversion, its unit in flight
    ASSERT_EQ(ConvertedAt.size(), 1u);
    T->Owner().Destroy();
    Steps(60);
    EXPECT_EQ(ConvertedAt.size(), 1u);
    EXPECT_EQ(Out->PileCount(), 1);
}

TEST_F(Takers, ShakeCutShortRestoresTheRestRotation) {
    Make(4, 5, true, 0.1f);
    const Quaternion rest = Quaternion::Euler({0, 30, 0});
    // The rotation is changed after Make has already activated the taker, so Awake must run again
    // for this to count as rest.
    Converter->GetTransform().SetLocalRotation(rest);
    T->Awake();  // re-read the rest rotation as a fresh set-up would
    // Four conversions come 0.1 s apart. If a shake took its starting rotation from the middle of
    // the previous one, the error would remain after the last shake.
    Arrive(4);
    Steps(150);
    EXPECT_LT(Quaternion::Angle(Converter->GetTransform().LocalRotation(), rest), 0.01f);
}

TEST_F(Takers, SubscribesOnEnableUnsubscribesOnDisable) {
    Make(4, 5);
    auto* zone = T->Owner().GetComponent<ObjectTrigger>();
    const size_t enters = zone->OnPlayerEnter.Count();
    T->SetEnabled(false);
    EXPECT_EQ(zone->OnPlayerEnter.Count(), enters - 1);
    T->SetEnabled(true);
    // The second off and on pair catches a subscription that is added again without being removed,
    // which would leave the count above its first value.
    T->SetEnabled(false);
    T->SetEnabled(true);
    EXPECT_EQ(zone->OnPlayerEnter.Count(), enters);
}

TEST_F(Takers, MissingZoneIsReportedOnce) {
    // The capture starts before the component is added, so it sees an error logged at that moment.
    // Switching the taker off and on must not log it again.
    LogCapture log;
    auto& o = World.Create("Bare");
    auto& t = o.AddComponent<Taker>();
    t.SetEnabled(false);
    t.SetEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("ObjectTrigger"));
}

}  // namespace
