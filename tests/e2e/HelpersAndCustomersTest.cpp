// The shipped game's first level, headless, with the player standing at the spawn point: the
// helper hired at its spot carries wood to the sawmill; customers at the sales counter take what
// it holds, pay for it into the coin pile the player collects, queue up to the limit and leave
// with nothing when they waited too long; a kill and a restart put the helper back at work with
// what it carried and its upgrades.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/economy/BalanceManager.h"
#include "gameplay/customers/CoinPile.h"
#include "gameplay/customers/Customer.h"
#include "gameplay/customers/SalesCounter.h"
#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/helpers/HelperWorker.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;
using Brindle::Scripts::Manager::BalanceManager;

namespace {

constexpr int Fps = 60;

// One run of the game on level 1; the player is never moved unless a test moves it.
class LevelOne : public Testing::ShippedGame {
public:
    explicit LevelOne(const std::filesystem::path& folder) : ShippedGame(folder) {
        if (!Open("Game", 2)) return;
        levels = world->FindFirst<LevelManager>();
        player = PlayerCollectable::FindPlayer(*world);
        SceneObject* level = levels ? levels->CurrentLevelObject() : nullptr;
        if (!level || !player || levels->CurrentLevel() != 0) return;
        spot = level->GetComponentInChildren<HelperSpot>(true);
        counter = level->GetComponentInChildren<SalesCounter>(true);
        coins = level->GetComponentInChildren<CoinPile>(true);
        for (Taker* t : level->GetComponentsInChildren<Taker>(true)) {
            if (t->Owner().Name == "Sawmill") sawmill = t;
        }
        ok = spot && spot->Worker && counter && counter->Counter && coins && sawmill;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * Fps)); }
    // Steps until `done` holds, at most `limit` seconds; whether it held.
    template <class F>
    bool Until(F done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * Fps); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Units the sawmill has received: on its pile, on their way, converted.
    int SawmillGot() const { return sawmill->PileCount() + sawmill->UnitsIncoming() + sawmill->ConvertedCount(); }
    // `n` units handed to the counter as a carrier hands them over.
    void FillCounter(int n) {
        for (int i = 0; i < n; ++i) {
            counter->Counter->OnUnitIncoming();
            counter->Counter->OnTakedResource();
        }
    }
    HelperWorker& Worker() const { return *spot->Worker; }
    std::vector<int> PlayerCounts() const {
        std::vector<int> out;
        for (int k = 0; k < ResourceTypeCount; ++k) out.push_back(player->Count(static_cast<ResourceType>(k)));
        return out;
    }
    std::vector<int> Prices() const {
        std::vector<int> out;
        for (auto* s : levels->CurrentLevelObject()->GetComponentsInChildren<PurchasableItem>(true)) {
            out.push_back(s->RuntimePrice());
        }
        return out;
    }

    LevelManager* levels = nullptr;
    PlayerCollectable* player = nullptr;
    HelperSpot* spot = nullptr;
    SalesCounter* counter = nullptr;
    CoinPile* coins = nullptr;
    Taker* sawmill = nullptr;
};

struct HelpersAndCustomers : ::testing::Test {
    HelpersAndCustomers() {
        Random::InitState(7);
        BalanceManager::ResetProcessState();
    }
    ~HelpersAndCustomers() override { BalanceManager::ResetProcessState(); }
    Testing::TempFolder folder;
    LogCapture log;
};

TEST_F(HelpersAndCustomers, AHiredHelperFeedsTheSawmillWhileThePlayerStandsElsewhere) {
    LevelOne run(folder.Path());
    ASSERT_TRUE(run.ok) << run.problem;
    BalanceManager::SetCurrentBalance(run.spot->HirePrice - 1);
    EXPECT_FALSE(run.spot->Hire()) << "one coin short";
    EXPECT_FALSE(run.Worker().Owner().ActiveSelf());
    EXPECT_DOUBLE_EQ(BalanceManager::CurrentBalance(), run.spot->HirePrice - 1);

    BalanceManager::SetCurrentBalance(run.spot->HirePrice + 5);
    ASSERT_TRUE(run.spot->Hire());
    EXPECT_DOUBLE_EQ(BalanceManager::CurrentBalance(), 5.0);
    EXPECT_TRUE(run.Worker().Owner().ActiveInHierarchy());
    const std::vector<int> counts = run.PlayerCounts(), prices = run.Prices();
    const int before = run.SawmillGot();
    int most = 0;
    ASSERT_TRUE(run.Until(
        [&] {
            most = std::max(most, run.Worker().Carrier()->Count(ResourceType::Type0));
            return run.SawmillGot() >= before + 6;
        },
        90.0f))
        << "the sawmill got " << run.SawmillGot() - before << " units from the helper";
    EXPECT_LE(most, run.Worker().Capacity) << "never more than its capacity";
    EXPECT_GE(most, 2) << "it waits at the wood pile for a load, not one log a trip";
    EXPECT_EQ(run.PlayerCounts(), counts) << "the player's counts are the player's";
    EXPECT_EQ(run.Prices(), prices) << "the helper pays no purchase spot on its way";
    for (int k = 1; k < ResourceTypeCount; ++k) {
        EXPECT_EQ(run.Worker().Carrier()->Count(static_cast<ResourceType>(k)), 0) << "only the route's kind";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Customers take the counter's units, pay for each into the coin pile, and the player's walk over
// the pile moves the coins to the balance.
TEST_F(HelpersAndCustomers, ACustomerServedFromTheCounterPaysForWhatItTook) {
    LevelOne run(folder.Path());
    ASSERT_TRUE(run.ok) << run.problem;
    BalanceManager::SetCurrentBalance(10);
    run.FillCounter(8);
    ASSERT_EQ(run.counter->Counter->PileCount(), 8);
    ASSERT_TRUE(run.Until([&] { return run.counter->ServedCount() >= 1; }, 60.0f)) << "no customer was served";
    const int taken = 8 - run.counter->Counter->PileCount();
    const Customer* served = nullptr;
    for (const auto& c : run.counter->Customers()) {
        if (c && c->Served) served = c.Get();
    }
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->Want, taken) << "it took what it asked for, no more";
    EXPECT_GE(served->Want, run.counter->MinWant);
    EXPECT_LE(served->Want, run.counter->MaxWant);
    EXPECT_EQ(served->Got(), served->Want) << "on its own pile";
    EXPECT_DOUBLE_EQ(run.coins->Amount(), run.counter->PricePerUnit * taken);
    EXPECT_DOUBLE_EQ(BalanceManager::CurrentBalance(), 10.0) << "coins lie on the pile until collected";
    // The pile is saved: a kill now finds the coins there.
    EXPECT_DOUBLE_EQ(run.saves.LoadDouble("Level0/CoinPile/Coins", -1), run.coins->Amount());

    const double paid = run.coins->Amount();
    auto* body = run.player->Owner().GetComponent<Rigidbody>();
    const Vector3 pile = run.coins->GetTransform().Position();
    run.player->GetTransform().SetPosition({pile.x, 1.0f, pile.z});
    if (body) body->SetVelocity(Vector3::Zero());
    ASSERT_TRUE(run.Until([&] { return run.coins->Amount() == 0.0; }, 2.0f)) << "the walk over the pile collects";
    EXPECT_GE(BalanceManager::CurrentBalance(), 10.0 + paid);
    ASSERT_TRUE(run.Until([&] { return run.counter->UnitsSold() >= taken; }, 30.0f)) << "it leaves the map";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HelpersAndCustomers, TheQueueStopsAtItsLimitAndAnUnservedCustomerLeavesWithNothing) {
    LevelOne run(folder.Path());
    ASSERT_TRUE(run.ok) << run.problem;
    BalanceManager::SetCurrentBalance(10);
    run.FillCounter(1);  // fewer than anyone wants
    // Past the moment one more would have come.
    const float full = run.counter->FirstArrivalSeconds +
                       run.counter->ArrivalSeconds * static_cast<float>(run.counter->MaxQueue) + 1.0f;
    ASSERT_LT(full, run.counter->PatienceSeconds) << "the queue fills before the first customer gives up";
    run.Seconds(full);
    EXPECT_EQ(run.counter->QueueLength(), run.counter->MaxQueue);
    EXPECT_EQ(run.counter->ArrivedCount(), run.counter->MaxQueue) << "nobody comes while the queue is full";
    // Each in its own place, one behind the other.
    std::vector<Vector3> places;
    for (const auto& c : run.counter->Customers()) places.push_back(c->GetTransform().Position());
    for (size_t i = 1; i < places.size(); ++i) EXPECT_GT(Vector3::Distance(places[i], places[i - 1]), 0.9f);

    ASSERT_TRUE(run.Until([&] { return run.counter->LeftUnservedCount() >= 1; }, run.counter->PatienceSeconds));
    EXPECT_EQ(run.counter->ServedCount(), 0);
    EXPECT_EQ(run.counter->Counter->PileCount(), 1) << "the unit stays on the counter";
    EXPECT_DOUBLE_EQ(run.coins->Amount(), 0.0);
    EXPECT_DOUBLE_EQ(BalanceManager::CurrentBalance(), 10.0);
    run.Seconds(20);
    EXPECT_EQ(run.counter->UnitsSold(), 0) << "the ones who left carried nothing off";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Killed while the helper walks to the sawmill with wood on its back: the restart has it hired,
// with its upgrades and its load, and it goes on working.
TEST_F(HelpersAndCustomers, ARestartPutsTheHelperBackAtWorkWithItsLoadAndUpgrades) {
    Testing::TempFolder killed;
    int carried = 0;
    {
        LevelOne run(folder.Path());
        ASSERT_TRUE(run.ok) << run.problem;
        BalanceManager::SetCurrentBalance(run.spot->HirePrice + run.spot->NextCapacityPrice());
        ASSERT_TRUE(run.spot->Hire());
        ASSERT_TRUE(run.spot->BuyCapacity());
        EXPECT_FALSE(run.spot->BuySpeed()) << "no coins left";
        EXPECT_EQ(run.Worker().Capacity, run.spot->Capacities[1]);
        ASSERT_TRUE(run.Until(
            [&] {
                return run.Worker().CurrentTask() == HelperWorker::Task::ToDestination &&
                       run.Worker().Carrier()->Count(ResourceType::Type0) > 0 &&
                       run.Worker().Carrier()->RunningBursts() == 0;
            },
            60.0f))
            << "the helper never set off with a load";
        run.Frames(20);  // on its way
        carried = run.Worker().Carrier()->Count(ResourceType::Type0);
        ASSERT_GT(carried, 0);
        EXPECT_EQ(run.Worker().Carrier()->CarriedObjectCount(ResourceType::Type0), carried) << "its pile shows it";
        Testing::CopyStoreFiles(folder.Path(), killed.Path());
    }
    LevelOne again(killed.Path());
    ASSERT_TRUE(again.ok) << again.problem;
    EXPECT_TRUE(again.spot->IsHired());
    EXPECT_EQ(again.spot->CapacityLevel(), 1);
    EXPECT_EQ(again.spot->SpeedLevel(), 0);
    EXPECT_EQ(again.Worker().Capacity, again.spot->Capacities[1]);
    ASSERT_TRUE(again.Worker().Owner().ActiveInHierarchy());
    EXPECT_EQ(again.Worker().Carrier()->Count(ResourceType::Type0), carried);
    EXPECT_EQ(again.Worker().Carrier()->CarriedObjectCount(ResourceType::Type0), carried) << "the pile is rebuilt";
    const int before = again.SawmillGot();
    EXPECT_TRUE(again.Until([&] { return again.SawmillGot() >= before + carried; }, 30.0f)) << "back at work";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Damaged saves of the helper spot and the coin pile are played within their bounds, with a warning.
TEST_F(HelpersAndCustomers, DamagedHelperAndCoinSavesArePlayedBoundedWithAWarning) {
    {
        SaveStore store(folder.Path() / "save.json");
        store.SaveBool("Level0/HelperSpot/Hired", true);
        store.SaveInt("Level0/HelperSpot/CapacityLevel", 99);
        store.SaveInt("Level0/HelperSpot/SpeedLevel", -4);
        store.SaveDouble("Level0/CoinPile/Coins", -30.0);
        store.Flush();
    }
    LevelOne run(folder.Path());
    ASSERT_TRUE(run.ok) << run.problem;
    EXPECT_TRUE(run.spot->IsHired());
    EXPECT_EQ(run.spot->CapacityLevel(), static_cast<int>(run.spot->Capacities.size()) - 1);
    EXPECT_EQ(run.spot->SpeedLevel(), 0);
    EXPECT_LT(run.spot->NextCapacityPrice(), 0.0) << "at the last level";
    EXPECT_DOUBLE_EQ(run.coins->Amount(), 0.0);
    EXPECT_GE(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
