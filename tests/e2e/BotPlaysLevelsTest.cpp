// The shipped game scene played by the player bot, headless, at a fixed step with a fixed seed:
// it finishes level 1 within ten minutes of game time (the whole game within an hour), no unit is
// lost or made twice on any frame, the stores hold what the game holds (a kill and a quit in the
// middle of level 1, while units fly and stand on station piles, restart with the same counts,
// level, purchases, painted tiles, station piles and balance, each unit in flight found where it
// was flying to), and no error is logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/binding/RefValueText.h"
#include "framework/economy/BalanceManager.h"
#include "gameplay/bot/BotThumb.h"
#include "gameplay/customers/CoinPile.h"
#include "gameplay/customers/SalesCounter.h"
#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/helpers/HelperWorker.h"
#include "gameplay/levels/LevelCompleteScreen.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/resources/ArcadeFeedback.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/DoorTrigger.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/PatchUnlocker.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/Text.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

constexpr int FramesPerSecond = 60;
constexpr int TenMinutes = 10 * 60 * FramesPerSecond;
constexpr int OneHour = 60 * 60 * FramesPerSecond;

// What a player could see of the game and what must survive a restart, each unit on its way to a
// station counted as arrived there (as the game saves it).
struct Snapshot {
    int Level = -1;
    std::vector<int> Counts;
    std::map<std::string, int> Prices;    // spot SaveId -> price still to pay (0: bought)
    std::set<std::string> Painted;        // tile object names
    std::map<std::string, int> Piles;     // station object name -> units it holds
    std::map<std::string, int> Helpers;   // hired helper's spot -> units it carries
    std::map<std::string, double> Coins;  // coin pile -> coins lying there
    double Balance = 0;

    // Every unit the level holds: carried, paid, painted and on station piles.
    int Units(const std::map<std::string, int>& fullPrices) const {
        int n = static_cast<int>(Painted.size());
        for (int c : Counts) n += c;
        for (const auto& [id, price] : Prices) n += fullPrices.at(id) - price;
        for (const auto& [name, pile] : Piles) n += pile;
        for (const auto& [name, carried] : Helpers) n += carried;
        return n;
    }
};

// One run of the game over the shipped content, with its stores in `folder`, played by the bot.
class BotRun : public Testing::ShippedGame {
public:
    explicit BotRun(const std::filesystem::path& folder) : ShippedGame(folder), thumb(world.get()) {
        world->GetInput().SetSource(&thumb);
        if (!Open("Game")) return;
        levels = world->FindFirst<LevelManager>();
        carry = PlayerCollectable::FindPlayer(*world);
        helper = world->FindFirst<PlayerHelper>();
        ok = levels && carry && helper;
    }
    ~BotRun() override { Quit(); }
    // Quits this run as the game does (the stores written); the run is over afterwards.
    void Quit() {
        if (!world) return;
        world->GetInput().SetSource(nullptr);
        Close();
    }

    // One frame, then the conservation check; false once a check failed.
    bool Step() {
        world->Step(1.0f / FramesPerSecond);
        ++frames;
        Check();
        return failure.empty();
    }

    int MadeInLevel() const { return _made; }
    // Units flying to stations, and units standing on station piles.
    int Flying() const { return carry->UnitsInFlight(); }
    int OnPiles() const {
        int n = 0;
        for (Giver* g : levels->CurrentLevelObject()->GetComponentsInChildren<Giver>(true)) n += g->PileCount();
        for (Taker* t : levels->CurrentLevelObject()->GetComponentsInChildren<Taker>(true)) n += t->PileCount();
        return n;
    }
    // Full prices of the level's spots (for Snapshot::Units).
    std::map<std::string, int> FullPrices() const {
        std::map<std::string, int> out;
        for (PurchasableItem* spot : levels->CurrentLevelObject()->GetComponentsInChildren<PurchasableItem>(true)) {
            out[spot->SaveId] = spot->Price;
        }
        return out;
    }
    // Takes the givers' piles as they stand now in the next Take (before a restart). Without a
    // mark, a pile is what the run did not make itself: what a restart put back.
    void MarkMade() {
        for (Giver* g : levels->CurrentLevelObject()->GetComponentsInChildren<Giver>(true)) {
            _madeAtMark[g] = g->UnitsMade();
        }
    }
    int Count(int kind) const { return helper->Resources[static_cast<size_t>(kind)]->Level(); }

    Snapshot Take() const {
        Snapshot s;
        s.Level = levels->CurrentLevel();
        for (int k = 0; k < ResourceTypeCount; ++k) s.Counts.push_back(Count(k));
        SceneObject* level = levels->CurrentLevelObject();
        for (PurchasableItem* spot : level->GetComponentsInChildren<PurchasableItem>(true)) {
            s.Prices[spot->SaveId] =
                spot->IsPurchased() ? 0 : std::max(spot->RuntimePrice() - spot->UnitsIncoming(), 0);
        }
        // A painted tile has lost its Tile component (or is still lifting, no longer effected); one
        // with its unit on the way has no room left.
        for (SceneObject* floor : FloorObjects()) {
            for (const auto& child : floor->Children()) {
                Tile* tile = child->GetComponent<Tile>();
                if (!tile || !tile->IsEffected() || !tile->IsThereFreeSpace()) s.Painted.insert(child->Name);
            }
        }
        // Givers' piles less what was made since the mark (a restart puts earlier units back and
        // makes more from its first frame on); takers' piles with the units on their way.
        for (Giver* g : level->GetComponentsInChildren<Giver>(true)) {
            const auto mark = _madeAtMark.find(g);
            s.Piles["giver " + g->Owner().Name] +=
                g->PileCount() - g->UnitsMade() + (mark == _madeAtMark.end() ? 0 : mark->second);
        }
        for (Taker* t : level->GetComponentsInChildren<Taker>(true)) {
            s.Piles["taker " + t->Owner().Name] += t->PileCount() + t->UnitsIncoming();
        }
        for (HelperSpot* spot : level->GetComponentsInChildren<HelperSpot>(true)) {
            const HelperWorker* worker = spot->Worker.Get();
            if (spot->IsHired() && worker && worker->Carrier())
                s.Helpers[spot->SaveId] = worker->Carrier()->TotalCount();
        }
        for (CoinPile* pile : level->GetComponentsInChildren<CoinPile>(true)) s.Coins[pile->SaveId] = pile->Amount();
        s.Balance = Brindle::Scripts::Manager::BalanceManager::CurrentBalance();
        return s;
    }

    std::vector<SceneObject*> FloorObjects() const {
        std::vector<SceneObject*> out;
        for (const auto& child : levels->CurrentLevelObject()->Children()) {
            if (child->Name == "Floor") out.push_back(child.get());
        }
        return out;
    }

    BotThumb thumb;
    LevelManager* levels = nullptr;
    PlayerCollectable* carry = nullptr;
    PlayerHelper* helper = nullptr;
    int frames = 0;
    std::string failure;

private:
    // Units made (givers, felled trees) against units accounted for (carried, in flight, on
    // piles, converted, paid into spots, painted into tiles). Within one level of one run the
    // difference stays what it was at the start; leaving a level clears its piles, so a new level
    // starts a new account.
    void Check() {
        if (!failure.empty()) return;
        if (levels->CurrentLevel() != _accountLevel) {
            _accountLevel = levels->CurrentLevel();
            _treeDeaths = 0;
            _wasDead.clear();
            _offset.reset();
            // A level spawned by a button (Continue on the complete screen) starts its stations
            // on the next frame: the account opens then.
            return;
        }
        const SceneObject* level = levels->CurrentLevelObject();
        if (!level) return;
        for (TreeHealth* tree : level->GetComponentsInChildren<TreeHealth>(true)) {
            bool& was = _wasDead[tree];
            if (tree->IsDead() && !was) ++_treeDeaths;
            was = tree->IsDead();
        }
        // Every carrier's units in flight; the player's carried units are the counts below, the
        // other carriers' (helpers, customers) their own counts.
        int made = _treeDeaths, accounted = 0;
        for (PlayerCollectable* c : world->FindAll<PlayerCollectable>(true)) {
            accounted += c->UnitsInFlight() + (c->IsPlayer() ? 0 : c->TotalCount());
        }
        for (Giver* g : level->GetComponentsInChildren<Giver>(true)) {
            made += g->UnitsMade();
            accounted += g->PileCount();
        }
        for (Taker* t : level->GetComponentsInChildren<Taker>(true)) {
            accounted += t->PileCount() + t->UnitsInFlight() + t->ConvertedCount();
        }
        for (PurchasableItem* spot : level->GetComponentsInChildren<PurchasableItem>(true)) {
            accounted += spot->Price - (spot->IsPurchased() ? 0 : spot->RuntimePrice());
        }
        accounted += levels->TotalTileCount() - levels->CurrentTileCount();
        for (SalesCounter* counter : level->GetComponentsInChildren<SalesCounter>(true))
            accounted += counter->UnitsSold();
        for (int k = 0; k < ResourceTypeCount; ++k) {
            const auto* so = helper->Resources[static_cast<size_t>(k)].Get();
            accounted += so->Level();
            if (so->IsRealWorldResource && so->ResourcePrefab &&
                carry->CarriedObjectCount(static_cast<ResourceType>(k)) != so->Level()) {
                failure = "frame " + std::to_string(frames) + ": kind " + std::to_string(k) + " counts " +
                          std::to_string(so->Level()) + " but carries " +
                          std::to_string(carry->CarriedObjectCount(static_cast<ResourceType>(k))) + " objects";
                return;
            }
        }
        _made = made;
        if (!_offset) _offset = std::make_unique<int>(accounted - made);
        if (accounted - made != *_offset) {
            failure = "frame " + std::to_string(frames) + " (level " + std::to_string(_accountLevel + 1) + "): made " +
                      std::to_string(made) + ", accounted " + std::to_string(accounted) + ", offset at the start " +
                      std::to_string(*_offset);
        }
    }

    std::map<const Giver*, int> _madeAtMark;
    int _accountLevel = -1;
    int _made = 0;
    int _treeDeaths = 0;
    std::map<const TreeHealth*, bool> _wasDead;
    std::unique_ptr<int> _offset;
};

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

std::string Minutes(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f min", static_cast<double>(frames) / (60.0 * FramesPerSecond));
    return text;
}

void ExpectSame(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.Level, before.Level);
    EXPECT_EQ(after.Counts, before.Counts);
    EXPECT_EQ(after.Prices, before.Prices);
    EXPECT_EQ(after.Painted, before.Painted);
    EXPECT_EQ(after.Piles, before.Piles);
    EXPECT_EQ(after.Helpers, before.Helpers);
    EXPECT_EQ(after.Coins, before.Coins);
    EXPECT_DOUBLE_EQ(after.Balance, before.Balance);
}

}  // namespace

// Level 1 with a kill in the middle while units fly to stations and stand on station piles, and
// a quit once tiles are painted: the bot buys everything, paints the floor and walks into the house.
TEST(BotPlaysLevels, FinishesLevelOneWithAKillWhileUnitsFlyAndAQuitAndLosesNoUnit) {
    Random::InitState(1);
    LogCapture log;
    Testing::TempFolder folder, killed;
    int played = 0;
    Snapshot before;
    std::map<std::string, int> fullPrices;
    {
        BotRun run(folder.Path());
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.levels->CurrentLevel(), 0);
        // Play until two purchases are made, at a moment units fly to a station (gold to a purchase
        // spot) and others stand on station piles.
        bool ready = false;
        while (!ready && run.levels->CurrentLevel() == 0 && run.frames < TenMinutes && run.Step()) {
            if (run.Flying() == 0 || run.OnPiles() == 0) continue;
            const Snapshot s = run.Take();
            int bought = 0;
            for (const auto& [id, price] : s.Prices) bought += price == 0 ? 1 : 0;
            ready = bought >= 2;
        }
        ASSERT_EQ(run.failure, "");
        ASSERT_TRUE(ready) << "no two purchases while units fly in level 1 after " << Minutes(run.frames);
        run.MarkMade();
        before = run.Take();
        fullPrices = run.FullPrices();
        played = run.frames;
        std::printf("[ bot      ] killed at frame %d with %d units flying and %d on station piles\n", run.frames,
                    run.Flying(), run.OnPiles());
        // The helper works by then (the bot hires it with its first coins), and customers were served.
        EXPECT_EQ(before.Helpers.size(), 1u) << "the level's helper is hired before the kill";
        for (const auto& [id, carried] : before.Helpers)
            std::printf("[ bot      ] helper %s carries %d\n", id.c_str(), carried);
        // The stores hold the counts and the level as the game shows them.
        for (int k = 0; k < ResourceTypeCount; ++k) {
            const auto* so = run.helper->Resources[static_cast<size_t>(k)].Get();
            EXPECT_EQ(run.saves.LoadInt(so->SaveKey(), -1), so->Level()) << so->SaveKey();
        }
        EXPECT_GT(run.MadeInLevel(), 40) << "the account saw the level's work";
        // Killed: the frame's end wrote the stores, and only what is on disk counts.
        Testing::CopyStoreFiles(folder.Path(), killed.Path());
    }
    BotRun again(killed.Path());
    ASSERT_TRUE(again.ok);
    again.Step();
    const Snapshot restarted = again.Take();
    ExpectSame(before, restarted);
    EXPECT_EQ(restarted.Units(fullPrices), before.Units(fullPrices));

    // A quit later on, once tiles are painted (with units of a kind that has objects: they are
    // handed over at once), while units stand on station piles.
    bool quitting = false;
    while (!quitting && again.levels->CurrentLevel() == 0 && played + again.frames < TenMinutes && again.Step()) {
        quitting = again.OnPiles() > 0 && again.levels->CurrentTileCount() < again.levels->TotalTileCount();
    }
    ASSERT_EQ(again.failure, "");
    ASSERT_TRUE(quitting) << "no moment with painted tiles and units on piles in level 1 after the kill";
    std::printf("[ bot      ] quit at frame %d with %d units on station piles\n", played + again.frames,
                again.OnPiles());
    again.MarkMade();
    before = again.Take();
    played += again.frames;
    again.Quit();
    BotRun third(killed.Path());
    ASSERT_TRUE(third.ok);
    third.Step();
    ExpectSame(before, third.Take());

    while (third.levels->CurrentLevel() == 0 && played + third.frames < TenMinutes && third.Step()) {}
    ASSERT_EQ(third.failure, "");
    played += third.frames;
    EXPECT_EQ(third.levels->CurrentLevel(), 1) << "level 1 not finished in " << Minutes(played);
    std::printf("[ bot      ] level 1 finished after %s of game time (%d frames)\n", Minutes(played).c_str(), played);
    EXPECT_EQ(third.saves.LoadInt(LevelManager::LevelKey, -1), 1);
    EXPECT_EQ(third.Take().Painted.size(), 0u) << "level 2 starts unpainted";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Count(LogLevel::Error) ? log.Lines().back().Message : "");
}

// The whole game from a fresh start: each level's time, all within an hour. After every level
// the complete screen shows (the finale after the last one) and the bot presses its Continue;
// after the finale the next round starts with the first level, shown as the level after the last.
// Release builds only (the sanitizer makes an hour of game time too slow for the test command).
TEST(BotPlaysLevels, FinishesAllThreeLevelsWithinAnHour) {
    if (Sanitized()) GTEST_SKIP() << "an hour of game time is for the release build";
    Random::InitState(1);
    LogCapture log;
    Testing::TempFolder folder;
    BotRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    const int levelCount = static_cast<int>(run.levels->LevelPrefabs.size());
    ASSERT_GE(levelCount, 3);
    auto* screen = run.world->FindFirst<LevelCompleteScreen>();
    ASSERT_NE(screen, nullptr);
    std::vector<int> finishedAt;
    std::vector<bool> finale;  // per complete screen seen
    std::vector<std::string> titles;
    bool shown = false;
    // Who the givers and trees hand their units to, and what customers paid in each level.
    int toPlayer = 0, toOthers = 0;
    auto handed = PlayEvents::UnitHandedOut().Connect(
        [&](const Component&, const Component& carrier, ResourceType) {
            (static_cast<const PlayerCollectable&>(carrier).IsPlayer() ? toPlayer : toOthers) += 1;
        },
        &run);
    double paid = 0, paidInLevel = 0;
    const SceneObject* level = nullptr;
    while (run.frames < OneHour && run.Step()) {
        if (run.levels->CurrentLevelObject() != level) {
            paid += paidInLevel;
            paidInLevel = 0;
            level = run.levels->CurrentLevelObject();
        }
        if (level) {
            for (SalesCounter* c : level->GetComponentsInChildren<SalesCounter>(true)) {
                paidInLevel = std::max(paidInLevel, c->CoinsPaid());
            }
        }
        if (screen->IsShown() && !shown) {
            finishedAt.push_back(run.frames);
            finale.push_back(screen->IsFinale());
            titles.push_back(screen->Title ? screen->Title->GetText() : "");
            EXPECT_EQ(run.world->GetTime().TimeScale(), 0.0f) << "the game waits behind the screen";
        }
        shown = screen->IsShown();
        if (run.levels->PlayedLevel() == levelCount) break;  // the next round's first level
    }
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(static_cast<int>(finishedAt.size()), levelCount) << "after " << Minutes(run.frames);
    int previous = 0;
    for (size_t i = 0; i < finishedAt.size(); ++i) {
        std::printf("[ bot      ] level %zu took %s\n", i + 1, Minutes(finishedAt[i] - previous).c_str());
        previous = finishedAt[i];
        EXPECT_EQ(finale[i], i + 1 == finishedAt.size()) << "screen " << i + 1;
    }
    paid += paidInLevel;
    std::printf(
        "[ bot      ] customers paid %.0f coins (%.1f a minute); helpers took %d of %d units given out (%.0f%%)\n",
        paid, paid / (static_cast<double>(run.frames) / (60.0 * FramesPerSecond)), toOthers, toPlayer + toOthers,
        100.0 * toOthers / std::max(1, toPlayer + toOthers));
    EXPECT_GT(toOthers, 0) << "the helpers carried";
    EXPECT_EQ(titles.front(), "LEVEL 1 COMPLETE!");
    EXPECT_EQ(titles.back(), screen->FinaleTitle);
    EXPECT_EQ(run.levels->CurrentLevel(), 0);
    EXPECT_EQ(run.levels->Round(), 1);
    EXPECT_EQ(run.world->GetTime().TimeScale(), 1.0f);
    EXPECT_LE(finishedAt.front(), TenMinutes);
    EXPECT_LE(finishedAt.back(), OneHour);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Count(LogLevel::Error) ? log.Lines().back().Message : "");
}

// Two more helpers in level 1 (one from the sawmill's output to the sales counter, one from it to
// the quarry's purchase spot), beside the level's own, all hired, each saved under its own id like
// a helper of the level file; and a counter that lets five customers queue, one every 2 seconds.
void AddHelpersAndCustomers(BotRun& run) {
    while (!run.levels->CurrentLevelObject() && run.frames < 600 && run.Step()) {}  // the level spawns
    SceneObject* level = run.levels->CurrentLevelObject();
    ASSERT_NE(level, nullptr) << "no level spawned";
    HelperSpot* base = level->GetComponentInChildren<HelperSpot>(true);
    SalesCounter* counter = level->GetComponentInChildren<SalesCounter>(true);
    Taker* sawmill = nullptr;
    PurchasableItem* quarry = nullptr;
    for (Taker* t : level->GetComponentsInChildren<Taker>(true)) {
        if (t->Owner().Name == "Sawmill") sawmill = t;
    }
    for (PurchasableItem* p : level->GetComponentsInChildren<PurchasableItem>(true)) {
        if (p->SaveId == "QuarrySpot") quarry = p;
    }
    ASSERT_TRUE(base && counter && sawmill && sawmill->Giver && quarry);
    counter->MaxQueue = 5;
    counter->ArrivalSeconds = 2.0f;
    struct Extra {
        const char* Id;
        Vector3 At;
        SceneObject* To;
    };
    for (const Extra& e :
         {Extra{"Helper2", {8, 0, 7}, &counter->Owner()}, Extra{"Helper3", {-3, 0, -9}, &quarry->Owner()}}) {
        SceneObject& spotObject =
            run.world->Instantiate(base->Owner(), e.At, Quaternion::Identity(), &level->GetTransform());
        SceneObject& workerObject = run.world->Instantiate(base->Worker->Owner(), e.At + Vector3{0, 1, 1.6f},
                                                           Quaternion::Identity(), &level->GetTransform());
        auto* spot = spotObject.GetComponent<HelperSpot>();
        auto* worker = workerObject.GetComponent<HelperWorker>();
        ASSERT_TRUE(spot && worker && workerObject.GetComponent<PlayerCollectable>());
        spot->Worker = worker;
        worker->Home = workerObject.GetTransform().Position();
        spot->Source = sawmill->Giver.Get();
        spot->Destination = e.To;
        spot->SaveId = e.Id;
        spot->BindProgress({&run.saves, std::string("Level0/") + e.Id});
        workerObject.GetComponent<PlayerCollectable>()->BindProgress(
            {&run.saves, std::string("Level0/") + e.Id + "/Helper"});
    }
}

// Hires every helper of the level not hired yet.
void HireAll(BotRun& run) {
    for (HelperSpot* spot : run.levels->CurrentLevelObject()->GetComponentsInChildren<HelperSpot>(true)) {
        if (spot->IsHired()) continue;
        Brindle::Scripts::Manager::BalanceManager::AddToBalance(spot->HirePrice);
        EXPECT_TRUE(spot->Hire()) << spot->SaveId;
    }
}

int MostCarriedByHelpers(const Snapshot& s) {
    int most = 0;
    for (const auto& [id, carried] : s.Helpers) most = std::max(most, carried);
    return most;
}

// Ten minutes of the bot's game (five under the sanitizers) with three helpers and a queue of five
// customers in level 1: no unit is lost or made twice on any frame, across a kill with helpers on
// their way with loads.
TEST(BotPlaysLevels, ThreeHelpersAndFiveCustomersLoseNoUnitOverTenMinutesAndAKill) {
    Random::InitState(3);
    LogCapture log;
    Testing::TempFolder folder, killed;
    int played = 0, mostQueued = 0, served = 0;
    Snapshot before;
    std::map<std::string, int> fullPrices;
    {
        BotRun run(folder.Path());
        ASSERT_TRUE(run.ok);
        AddHelpersAndCustomers(run);
        run.Step();
        HireAll(run);
        bool ready = false;
        while (!ready && run.frames < TenMinutes / 3 && run.Step()) {
            const auto* counter = run.levels->CurrentLevelObject()->GetComponentInChildren<SalesCounter>(true);
            mostQueued = std::max(mostQueued, counter->QueueLength());
            served = counter->ServedCount();
            if (run.frames < 60 * 60 || run.OnPiles() == 0) continue;
            const Snapshot s = run.Take();
            ready = s.Helpers.size() == 3 && MostCarriedByHelpers(s) > 0;
        }
        ASSERT_EQ(run.failure, "");
        ASSERT_TRUE(ready) << "no moment with three helpers at work and one carrying after " << Minutes(run.frames);
        EXPECT_EQ(mostQueued, 5) << "the queue reached its limit";
        run.MarkMade();
        before = run.Take();
        fullPrices = run.FullPrices();
        played = run.frames;
        std::printf("[ bot      ] killed at frame %d; %d customers served, helpers carrying", run.frames, served);
        for (const auto& [id, carried] : before.Helpers) std::printf(" %s:%d", id.c_str(), carried);
        std::printf("\n");
        Testing::CopyStoreFiles(folder.Path(), killed.Path());
    }
    BotRun again(killed.Path());
    ASSERT_TRUE(again.ok);
    AddHelpersAndCustomers(again);  // saved as before: hired, with their loads
    ASSERT_EQ(again.levels->CurrentLevel(), 0);
    again.Step();
    const Snapshot restarted = again.Take();
    ExpectSame(before, restarted);
    EXPECT_EQ(restarted.Units(fullPrices), before.Units(fullPrices));
    // Under the sanitizers the game after the restart is shorter (their slowdown would make ten
    // minutes of game time most of the test command's time).
    const int total = Sanitized() ? TenMinutes / 2 : TenMinutes;
    while (played + again.frames < total && again.Step()) {}
    ASSERT_EQ(again.failure, "");
    std::printf("[ bot      ] %s played, level %d reached, no unit lost\n", Minutes(played + again.frames).c_str(),
                again.levels->CurrentLevel() + 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Count(LogLevel::Error) ? log.Lines().back().Message : "");
}

// The heads-up level badge shows the arcade level manager's level, from the stored number and
// after a level is finished.
TEST(BotPlaysLevels, TheHudShowsTheArcadeLevel) {
    Testing::TempFolder folder;
    {
        PreferenceStore prefs(folder.Path() / "prefs.json");
        prefs.SetInt(LevelManager::LevelKey, 1);
        prefs.Flush();
    }
    BotRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    run.Step();
    // The badge is bound through the level-number reference the level manager keeps.
    auto* binding = run.world->FindFirst<Brindle::Scripts::UI::RefValueText>();
    ASSERT_NE(binding, nullptr);
    auto* badge = binding->Owner().GetComponent<Engine::Text>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(run.levels->CurrentLevel(), 1);
    EXPECT_EQ(badge->GetText(), "LEVEL 2");
    run.levels->NextLevel();
    run.Step();
    EXPECT_EQ(badge->GetText(), "LEVEL 3");
    EXPECT_EQ(run.saves.LoadInt(LevelManager::LevelKey, -1), 2);
    EXPECT_FALSE(run.prefs.HasKey(LevelManager::LevelKey)) << "an older game's number moved to the save store";
}

// Each level has the market door (standing in it opens the market panel, leaving closes it) and
// a warehouse whose patch knows the player stands on it once the warehouse is bought.
TEST(BotPlaysLevels, EveryLevelsMarketDoorOpensTheMarketPanelAndItsPatchSeesThePlayer) {
    Testing::TempFolder folder;
    BotRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    run.Step();
    auto* manager = run.world->FindFirst<ArcadeManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->MarketPanel);
    SceneObject& player = run.carry->Owner();
    auto put = [&](Vector3 p) {
        player.GetTransform().SetPositionAndRotation({p.x, 1.0f, p.z}, Quaternion::Identity());
        if (auto* body = player.GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
        for (int i = 0; i < 3; ++i) run.Step();  // before the bot's thumb starts
    };
    for (int level = 0; level < static_cast<int>(run.levels->LevelPrefabs.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_EQ(run.levels->CurrentLevel(), level);
        std::vector<DoorTrigger*> doors = run.levels->CurrentLevelObject()->GetComponentsInChildren<DoorTrigger>();
        ASSERT_EQ(doors.size(), 1u);
        put(doors[0]->GetTransform().Position());
        EXPECT_TRUE(manager->MarketPanel->ActiveInHierarchy());
        put({0, 0, 0});
        EXPECT_FALSE(manager->MarketPanel->ActiveInHierarchy());
        std::vector<PatchUnlocker*> patches =
            run.levels->CurrentLevelObject()->GetComponentsInChildren<PatchUnlocker>(true);
        ASSERT_EQ(patches.size(), 1u);
        PatchUnlocker* patch = patches[0];
        EXPECT_FALSE(patch->Owner().ActiveInHierarchy()) << "the warehouse waits for its purchase";
        SceneObject* warehouse = patch->Owner().Parent();
        ASSERT_NE(warehouse, nullptr);
        warehouse->SetActive(true);  // as its purchase spot does
        put(patch->GetTransform().Position());
        EXPECT_TRUE(patch->IsInside());
        put({0, 0, 0});
        EXPECT_FALSE(patch->IsInside());
        run.levels->NextLevel();
        run.Step();
    }
}
