// Counts from a damaged or edited save (or from content) that run away: negative counts, counts
// past the maximum, more units than the player can carry, grids of billions of places. Each is
// held to its range with one line saying so, and the pile is built in time proportional to it.
#include <gtest/gtest.h>

#include <set>

#include "../stations/StationFixture.h"
#include "framework/economy/UpgradableSo.h"
#include "gameplay/stations/GiverWithGrid.h"
#include "platform/core/Log.h"
#include "platform/persist/SaveStore.h"

using namespace Engine;
using StationTesting::StationWorld;

namespace {

struct StoredCountCase {
    const char* Name;
    int32_t Stored;
    int32_t Played;
    bool Logged;
};
void PrintTo(const StoredCountCase& c, std::ostream* os) { *os << c.Name; }

class StoredCount : public ::testing::TestWithParam<StoredCountCase> {};

TEST_P(StoredCount, IsPlayedWithinZeroToTheMaximum) {
    const StoredCountCase& c = GetParam();
    LogCapture log;
    SaveStore store{std::filesystem::path{}};  // in memory (it says so once)
    store.SaveInt("Wood_Level", c.Stored);
    Gameplay::Base::ResourceSo wood;
    wood.UniqueSaveKey = "Wood";
    wood.MaximumLevel = 9999;
    const int before = log.Count(LogLevel::Warning);
    wood.Load(&store);
    EXPECT_EQ(wood.Level(), c.Played);
    EXPECT_EQ(wood.IsMaxedOut, c.Played == wood.MaximumLevel);
    EXPECT_EQ(log.Count(LogLevel::Warning) - before, c.Logged ? 1 : 0);
    if (c.Logged) {
        EXPECT_TRUE(log.Contains("Wood_Level"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCount,
    ::testing::Values(StoredCountCase{"InRange", 12, 12, false}, StoredCountCase{"AtTheMaximum", 9999, 9999, false},
                      StoredCountCase{"Negative", -40, 0, true}, StoredCountCase{"TheLowestInt", INT32_MIN, 0, true},
                      StoredCountCase{"PastTheMaximum", 1000000000, 9999, true}),
    [](const ::testing::TestParamInfo<StoredCountCase>& param) { return std::string(param.param.Name); });

struct HostileSave : ::testing::Test, StationWorld {
    // The slots of the pile objects on the player's back: all different, from 1 up.
    std::set<int> Slots() {
        std::set<int> slots;
        const float step = 0.3f;  // the default pile offset
        for (const auto& kind : Player->CollectedList) {
            for (const auto& r : kind.Objects) {
                if (r.Get()) slots.insert(static_cast<int>(std::lround(r->GetTransform().LocalPosition().y / step)));
            }
        }
        return slots;
    }
};

TEST_F(HostileSave, ASaveAsksForNoMoreThanThePlayerCanCarry) {
    Kind(0).SetRawLevel(9999);
    Kind(1).SetRawLevel(9999);
    Kind(2).SetRawLevel(9999);  // counted only: no pile, no carrying limit
    LogCapture log;
    Steps(1);
    EXPECT_EQ(Count(0), 20);
    EXPECT_EQ(Count(1), 20);
    EXPECT_EQ(Count(2), 9999);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one line per kind held back";
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type0), 20);
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type1), 20);
    EXPECT_EQ(Slots().size(), 40u) << "every pile object has a slot of its own";
}

TEST_F(HostileSave, AnUpgradedPileIsNotCutBackToTheUnupgradedLimit) {
    // The carry upgrade reads its level after the pile's start: a player who carried 58 with an
    // upgraded limit must find 58 again, not the variable's 20.
    using Brindle_Upgradables::Scripts::IncrementalValue;
    auto* carry = World.World().Assets().Create<Brindle_Upgradables::Scripts::UpgradableSo>("Carry");
    carry->UniqueSaveKey = "Carry";
    carry->ValueDetails.UseType = IncrementalValue::IncrementType::Linear;
    carry->ValueDetails.BaseValueLinear = 20.0;
    carry->ValueDetails.IncrementLinear = 4.0;
    Player->CarryUpgrade = carry;
    Kind(0).SetRawLevel(58);
    LogCapture quiet;
    Steps(1);
    EXPECT_EQ(Count(0), 58);
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type0), 58);
}

TEST_F(HostileSave, AHugePileIsBuiltWithASlotPerObject) {
    // A carrying limit set far too high by content is held at the most there may be; a save that
    // fills it builds its pile in one walk over the free slots (a slot search per object made
    // thousands of units take minutes on the first frame).
    Limit->SetValue(50000000);
    EXPECT_EQ(Player->CarryLimit(), PlayerCollectable::MaxCarryLimit);
    Kind(0).SetRawLevel(9999);
    Kind(1).SetRawLevel(9999);
    LogCapture quiet;
    Steps(1);
    const int most = PlayerCollectable::MaxCarryLimit;
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type0), most);
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type1), most);
    const std::set<int> slots = Slots();
    ASSERT_EQ(slots.size(), static_cast<size_t>(2 * most));
    EXPECT_EQ(*slots.begin(), 1);
    EXPECT_EQ(*slots.rbegin(), 2 * most) << "compact from slot 1";

    // Units taken off and put back keep the pile whole.
    Kind(0).SetLevel(most - 10);
    Steps(1);
    EXPECT_EQ(Player->CarriedObjectCount(ResourceType::Type0), most - 10);
    Kind(0).SetLevel(most);
    Steps(60);  // they fly onto the pile
    EXPECT_EQ(Slots().size(), static_cast<size_t>(2 * most));
}

TEST_F(HostileSave, RunawayGridCountsAreHeldToTheirRange) {
    // 10^5 x 10^5 x 3 places once overflowed the capacity and asked for 25 GiB of positions.
    auto& o = Zone("Grid", {5, 0, 0});
    o.SetActive(false);
    auto& g = o.AddComponent<GiverWithGrid>();
    g.xCount = 100000;
    g.yCount = 100000;
    g.zCount = 3;
    LogCapture log;
    o.SetActive(true);
    g.EnsureInitialized();
    const int most = GiverWithGrid::MaxCountPerAxis;
    EXPECT_EQ(g.MaxResourceCount, most * most * 3);
    EXPECT_EQ(g.Positions().size(), static_cast<size_t>(most * most * 3));
    EXPECT_TRUE(log.Contains("outside 0 to 64"));
}

}  // namespace
