// The game's feedback on purchases, collects and levels, and the market sale's money.
#include "gameplay/resources/ArcadeFeedback.h"

#include <gtest/gtest.h>

#include "framework/app/GameSettings.h"
#include "framework/economy/BalanceManager.h"
#include "framework/effects/ParticleDespawner.h"
#include "gameplay/levels/ArcadeTestWorld.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/assets/ObjectPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

using Brindle::Scripts::Manager::BalanceManager;

namespace {

class Feedback : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    Engine::PreferenceStore prefs{folder.Path() / "prefs.json"};
    std::unique_ptr<Testing::ArcadeTestWorld> aw = std::make_unique<Testing::ArcadeTestWorld>(nullptr, &prefs);
    ArcadeFeedback* feedback = nullptr;
    Engine::Text* label = nullptr;

    Feedback() {
        BalanceManager::ResetProcessState();
        Engine::Vibration::Clear();
    }
    ~Feedback() override {
        aw.reset();
        BalanceManager::ResetProcessState();
        Engine::Vibration::Clear();
    }
    void Make() {
        Engine::SceneObject& o = aw->tw.Create("Feedback");
        o.SetActive(false);
        feedback = &o.AddComponent<ArcadeFeedback>();
        label = &aw->tw.Create("Label").AddComponent<Engine::Text>();
        feedback->LevelText = label;
        feedback->PurchaseReward = 25;
        feedback->LevelReward = 100;
        o.SetActive(true);
        aw->Step();
    }
    PurchasableItem& Spot(int price) {
        Engine::SceneObject& o = aw->tw.Create("Spot");
        auto& item = o.AddComponent<PurchasableItem>();
        item.PurchasableType = ResourceType::Type1;
        item.Price = price;
        aw->Step();
        return item;
    }
};

TEST_F(Feedback, APurchaseVibratesPaysItsRewardAndOnlyOnce) {
    Make();
    PurchasableItem& spot = Spot(1);
    spot.OnTakedResource();  // the last unit of the price arrives
    ASSERT_TRUE(spot.IsPurchased());
    EXPECT_EQ(BalanceManager::CurrentBalance(), 25);
    ASSERT_EQ(Engine::Vibration::Requests().size(), 1u);
    EXPECT_EQ(Engine::Vibration::Requests()[0].Milliseconds, feedback->PurchaseVibrationMs);
    spot.OnTakedResource();  // a late unit buys nothing more
    EXPECT_EQ(BalanceManager::CurrentBalance(), 25);

    // Vibration off in the settings: the reward still comes, the device stays still.
    Brindle::Scripts::Utilities::GameSettings::SetOn(aw->World(), "Vibration", false);
    Spot(1).OnTakedResource();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 50);
    EXPECT_EQ(Engine::Vibration::Requests().size(), 1u);
}

TEST_F(Feedback, APurchaseInAnotherWorldIsNotOurs) {
    Make();
    Testing::ArcadeTestWorld other;
    Engine::SceneObject& o = other.tw.Create("Spot");
    auto& item = o.AddComponent<PurchasableItem>();
    item.Price = 1;
    other.Step();
    item.OnTakedResource();
    ASSERT_TRUE(item.IsPurchased());
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0);
}

TEST_F(Feedback, CollectsAreCountedPerKindAndShownOncePerInterval) {
    Make();
    feedback->CollectTextInterval = 0.5f;
    aw->Step();  // interval starts
    aw->SetCount(ResourceType::Type1, 3);
    aw->SetCount(ResourceType::Type2, 1);
    EXPECT_EQ(feedback->PendingCollected(ResourceType::Type1), 3);
    EXPECT_EQ(feedback->PendingCollected(ResourceType::Type2), 1);
    aw->Step(40);  // past the interval: one text per kind, the counts start over
    EXPECT_EQ(feedback->PendingCollected(ResourceType::Type1), 0);
    EXPECT_EQ(feedback->PendingCollected(ResourceType::Type2), 0);
    aw->carry->Collect(ResourceType::Type1, {0, 0, 0}, 1);
    EXPECT_EQ(feedback->PendingCollected(ResourceType::Type1), 1);
}

TEST_F(Feedback, TheLabelShowsTheStoredLevelAndARiseIsRewarded) {
    prefs.SetInt(LevelManager::LevelKey, 2);
    Make();
    EXPECT_EQ(label->GetText(), "LEVEL 3") << "the stored number counts from 0";
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0) << "the level played at start is no rise";
    prefs.SetInt(LevelManager::LevelKey, 3);
    aw->Step();
    EXPECT_EQ(label->GetText(), "LEVEL 4");
    EXPECT_EQ(BalanceManager::CurrentBalance(), 100);
    EXPECT_EQ(Engine::Vibration::Requests().size(), 1u);
    prefs.SetInt(LevelManager::LevelKey, -5);  // a damaged value shows level 1 and pays nothing
    aw->Step();
    EXPECT_EQ(label->GetText(), "LEVEL 1");
    EXPECT_EQ(BalanceManager::CurrentBalance(), 100);
}

TEST_F(Feedback, TheMarketSalePaysMoneyPerUnitAndNothingForAnEmptySale) {
    aw->manager->FromWhichResourceType = ResourceType::Type2;
    aw->manager->ToWhichResourceType = ResourceType::Type4;
    aw->manager->MoneyPerSoldUnit = 2.5;
    aw->Step();
    int changes = 0;
    Engine::Connection listening = BalanceManager::OnBalanceChange.Connect([&changes](bool) { ++changes; });
    aw->manager->SellResourceButton();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0);
    EXPECT_EQ(changes, 0) << "nothing sold, nothing announced";
    aw->SetCount(ResourceType::Type2, 4);
    aw->manager->SellResourceButton();
    EXPECT_EQ(aw->Count(ResourceType::Type2), 0);
    EXPECT_EQ(aw->Count(ResourceType::Type4), 4);
    EXPECT_EQ(BalanceManager::CurrentBalance(), 10);
    EXPECT_EQ(changes, 1);
}

// A particle template as the effects are made: a burst played from the pool, back in the pool
// when it stops.
Engine::Template& Effect(Engine::World& world, const std::string& name) {
    Engine::Template& t = *world.Assets().Add(std::make_unique<Engine::Template>(name));
    auto& ps = t.Root().AddComponent<Engine::ParticleSystem>();
    ps.PlayOnAwake = false;
    ps.EmissionRate = 0.0f;
    ps.Burst = 5;
    ps.Duration = 0.05f;
    ps.StartLifetime = 0.2f;
    ps.StopAction = Engine::ParticleSystemStopAction::Callback;
    t.Root().AddComponent<Brindle::Scripts::Utilities::ParticleDespawner>();
    return t;
}

// Bursts: one per felling (its units come in one frame) where the tree stands, one per unit a
// giver makes, one round the player when the level number rises; each copy goes back to the pool
// when its particles are gone and plays again when reused; another world's stations and a missing
// template make none.
TEST_F(Feedback, BurstsForAFellingAMadeUnitAndACompletedLevel) {
    Make();
    Engine::World& w = aw->World();
    Engine::Template& felled = Effect(w, "Felled");
    Engine::Template& made = Effect(w, "Made");
    Engine::Template& done = Effect(w, "Done");
    feedback->FelledEffect = &felled;
    feedback->MadeEffect = &made;
    Engine::SceneObject& treeObject = aw->tw.Create("Tree");
    treeObject.GetTransform().SetPosition({3, 0, 0});
    const TreeHealth& tree = treeObject.AddComponent<TreeHealth>();
    Engine::SceneObject& giverObject = aw->tw.Create("Giver");
    giverObject.GetTransform().SetPosition({-4, 0, 2});
    const Giver& giver = giverObject.AddComponent<Giver>();
    aw->Step();
    auto playing = [&] { return w.FindAll<Engine::ParticleSystem>(); };

    PlayEvents::UnitMade().Invoke(tree, ResourceType::Type1);
    PlayEvents::UnitMade().Invoke(tree, ResourceType::Type1);  // the felling's second unit
    ASSERT_EQ(playing().size(), 1u);
    EXPECT_EQ(playing()[0]->ParticleCount(), 5);
    EXPECT_LT(Engine::Vector3::Distance(playing()[0]->GetTransform().Position(), {3, 0.8f, 0}), 1e-4f);
    aw->Step(30);  // half a second: the particles are gone
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(w.Pool().FreeCount(felled.Root()), 1u);
    PlayEvents::UnitMade().Invoke(tree, ResourceType::Type1);  // felled again, later
    ASSERT_EQ(playing().size(), 1u) << "the pooled copy plays again";
    EXPECT_EQ(playing()[0]->ParticleCount(), 5);
    EXPECT_EQ(w.Pool().FreeCount(felled.Root()), 0u);
    aw->Step(30);

    PlayEvents::UnitMade().Invoke(giver, ResourceType::Type1);
    PlayEvents::UnitMade().Invoke(giver, ResourceType::Type1);
    EXPECT_EQ(playing().size(), 2u) << "a burst for each unit a giver makes";
    EXPECT_LT(Engine::Vector3::Distance(playing()[0]->GetTransform().Position(), {-4, 0.5f, 2}), 1e-4f);
    aw->Step(30);

    // A level done: a burst round the player when the level number rises, none without a template.
    prefs.SetInt(LevelManager::LevelKey, 1);
    aw->Step();
    EXPECT_TRUE(playing().empty());
    feedback->LevelDoneEffect = &done;
    aw->player->GetTransform().SetPosition({1, 0, 1});
    prefs.SetInt(LevelManager::LevelKey, 2);
    aw->Step();
    ASSERT_EQ(playing().size(), 1u);
    EXPECT_LT(Engine::Vector3::Distance(playing()[0]->GetTransform().Position(), {1, 1.2f, 1}), 1e-4f);
    aw->Step(30);

    // Another world's felling is not this scene's.
    Testing::ArcadeTestWorld other;
    const TreeHealth& elsewhere = other.tw.Create("Tree").AddComponent<TreeHealth>();
    PlayEvents::UnitMade().Invoke(elsewhere, ResourceType::Type1);
    EXPECT_TRUE(playing().empty());
}

}  // namespace
