// The game scene's heads-up display, headless from the content files: the buttons do what they
// show (upgrades, market, settings, pause), the welcome gift pays once, each purchase spot shows
// what it still costs over its pad, a purchase shakes, vibrates and pays, and progress (counts and
// pile, money, upgrades, settings, the arcade level) comes back after a restart over the same data
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/FocusPause.h"
#include "framework/app/GameSettings.h"
#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyText.h"
#include "framework/economy/UpgradableSo.h"
#include "framework/economy/UpgradeableButton.h"
#include "framework/effects/FloatingText.h"
#include "framework/effects/coins/CoinIconToTarget.h"
#include "framework/ui/WorldPointFollower.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/PurchasableItem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;
using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::Utilities::FocusPause;
using Brindle::Scripts::Utilities::GameSettings;
using Brindle_Upgradables::Scripts::UpgradeableButton;

namespace {

// Plays the shipped scenes headless, presses the buttons a player would press and reads the
// results from the live world: balance, counts, texts, panels. Each test opens a GameRun over its
// own temporary folder and checks ok before using it. Frames then moves time on so that flights,
// counters and fades can finish. The balance is process-wide state, so GameRun clears it at both
// ends. The restart tests let one run end before they open a second over the same folder, so
// whatever the second one shows must have come from the stored data.
constexpr ResourceType Wood = ResourceType::Type0;
constexpr ResourceType Gold = ResourceType::Type4;

// One run of a scene of the shipped game (the game scene by default), its stores in `folder`.
class GameRun : public Testing::ShippedGame {
public:
    // The balance is cleared before Open, so nothing an earlier run left in the process reaches
    // this scene. The four player pointers are looked up for the game scene only. For another
    // scene, or when Open fails, they stay null and ok keeps the value the base class gave it, so
    // Count and Collect need a game run.
    explicit GameRun(const std::filesystem::path& folder, const std::string& scene = "Game") : ShippedGame(folder) {
        BalanceManager::ResetProcessState();
        if (!Open(scene, 5) || scene != "Game") return;
        carry = PlayerCollectable::FindPlayer(*world);
        helper = world->FindFirst<PlayerHelper>();
        manager = world->FindFirst<ArcadeManager>();
        motor = world->FindFirst<PlayerMotor>();
        ok = carry && helper && manager && motor;
    }
    // The restart tests depend on this: leaving the inner block ends the first run, and its
    // balance is in the folder before the second run opens.
    ~GameRun() override {
        Close();  // the balance is written as the scene goes, before the process state is cleared
        BalanceManager::ResetProcessState();
    }

    // The amount held is kept as the Level of the resource's ResourceSo, so eight collected pieces
    // of wood read as 8.
    int Count(ResourceType t) const { return helper->ReturnResourceSo(t)->Level(); }
    // The true argument brings in inactive objects too, so a button in a closed panel or a gift
    // already taken is still found. The first match wins, and null means there is no such button.
    Button* ButtonNamed(const std::string& name) const {
        for (Button* b : world->FindAll<Button>(true)) {
            if (b->Owner().Name == name) return b;
        }
        return nullptr;
    }
    // Starts at each Text, inactive ones included, and climbs its parents until a name fits. An
    // object is therefore found only if it, or something below it, has a Text; otherwise the
    // result is null.
    SceneObject* Named(const std::string& name) const {
        for (Text* t : world->FindAll<Text>(true)) {
            for (Transform* p = &t->GetTransform(); p; p = p->Parent()) {
                if (p->Owner().Name == name) return &p->Owner();
            }
        }
        return nullptr;
    }
    std::string TextOf(const std::string& name) const {
        for (Text* t : world->FindAll<Text>(true)) {
            if (t->Owner().Name == name) return t->GetText();
        }
        return "<none>";
    }
    // Matches the save key of the upgrade's data, not the object's name, and passes over buttons
    // that have no data.
    UpgradeableButton* Upgrade(const std::string& key) const {
        for (auto* u : world->FindAll<UpgradeableButton>(true)) {
            if (u->UpgradeData && u->UpgradeData->UniqueSaveKey == key) return u;
        }
        return nullptr;
    }
    // Makes one call per unit, so Collect(Wood, 8) is eight separate pickups. The market test
    // relies on that when it looks for a single "+8 Wood" text.
    void Collect(ResourceType t, int n) {
        for (int i = 0; i < n; ++i) carry->Collect(t, {2, 1, 0}, 1);
    }

    PlayerCollectable* carry = nullptr;
    PlayerHelper* helper = nullptr;
    ArcadeManager* manager = nullptr;
    PlayerMotor* motor = nullptr;
};

// One run goes through market, upgrades, settings and pause, and each part starts from what the
// last one left: 16 money from the sale, 6 after the speed upgrade, 106 after the top-up, 91 after
// the capacity upgrade. Moving a part changes the numbers the later ones expect.
TEST(GameHud, EveryButtonDoesWhatItShows) {
    Testing::TempFolder folder;
    // Made before the run, so errors logged while the scene loads count in the last check too.
    LogCapture log;
    GameRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.TextOf("LevelText"), "LEVEL 1");

    // The market: wood sold for gold and money, the coins fly to the money counter.
    run.Collect(Wood, 8);
    ASSERT_EQ(run.Count(Wood), 8);
    Button* sell = run.ButtonNamed("SellButton");
    ASSERT_NE(sell, nullptr);
    run.manager->OpenMarketPanel();
    sell->Press();
    // Each wood turns into one gold and two money, so 8 wood leave 0 wood, 8 gold and a balance of
    // 16. No frame has run since the press: the balance changes at once, and only the counter on
    // screen waits for the coins.
    EXPECT_EQ(run.Count(Wood), 0);
    EXPECT_EQ(run.Count(Gold), 8);
    EXPECT_EQ(BalanceManager::CurrentBalance(), 16);
    run.ButtonNamed("MarketCloseButton")->Press();
    EXPECT_FALSE(run.manager->MarketPanel->ActiveSelf()) << "the market closes with its X";
    // Coins and floating texts come and go, so the frames are looked at one by one. The highest
    // number of coins seen in a single frame is kept. The text is counted again in each frame it
    // is up, which is why only more than zero is asked of it.
    int mostInFlight = 0;
    int collectTexts = 0;
    for (int f = 0; f < 60; ++f) {
        run.Frames(1);
        for (auto* text : run.world->FindAll<Brindle::Scripts::UI::FloatingText>()) {
            collectTexts += text->Text && text->Text->GetText() == "+8 Wood" ? 1 : 0;
        }
        int flying = 0;
        for (auto* coin : run.world->FindAll<Brindle::Scripts::Utilities::CoinIconToTarget>()) {
            flying += coin->Owner().ActiveSelf() ? 1 : 0;
        }
        mostInFlight = std::max(mostInFlight, flying);
    }
    EXPECT_EQ(mostInFlight, 8) << "one coin per unit sold";
    EXPECT_GT(collectTexts, 0) << "the eight pieces of wood got one floating text";
    // Gives the last coins time to land and the counter time to reach the balance.
    run.Frames(150);
    auto* money = run.world->FindFirst<Brindle::Scripts::UI::MoneyText>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Text->GetText(), "16") << "the counter has counted up";

    // Upgrades: all three are affordable with 16 (10, 15, 12); buying one changes the game and the rest.
    UpgradeableButton* speed = run.Upgrade("UpgradeSpeed");
    UpgradeableButton* capacity = run.Upgrade("UpgradeCarry");
    UpgradeableButton* harvest = run.Upgrade("UpgradeHarvest");
    ASSERT_TRUE(speed && capacity && harvest);
    EXPECT_TRUE(speed->ButtonController->GetInteractable());
    EXPECT_TRUE(capacity->ButtonController->GetInteractable());
    EXPECT_TRUE(harvest->ButtonController->GetInteractable());
    const float before = run.motor->EffectiveMoveSpeed();
    const int limitBefore = run.carry->CarryLimit();
    speed->ButtonController->Press();
    // 16 less the speed upgrade's 10.
    EXPECT_EQ(BalanceManager::CurrentBalance(), 6);
    EXPECT_GT(run.motor->EffectiveMoveSpeed(), before);
    EXPECT_FALSE(harvest->ButtonController->GetInteractable()) << "6 left, the harvest costs 12";
    // 6 is short of the 15 for capacity as well. No frame has run since the purchase, so the
    // change of balance itself has to refresh the other buttons.
    EXPECT_FALSE(capacity->ButtonController->GetInteractable());
    // 6 + 100 = 106, which covers the capacity upgrade's 15.
    BalanceManager::AddToBalance(100);
    capacity->ButtonController->Press();
    EXPECT_GT(run.carry->CarryLimit(), limitBefore);

    // Settings: the gear opens the panel, a switch flips the stored value, close hides it.
    Button* gear = run.ButtonNamed("SettingsButton");
    ASSERT_NE(gear, nullptr);
    // The panel is still closed here; Named finds it through the inactive texts inside it.
    SceneObject* panel = run.Named("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    gear->Press();
    EXPECT_TRUE(panel->ActiveSelf());
    // The switches share one name, so they are told apart by their place in the search order:
    // index 1 is music, index 2 is vibration. The size is asserted before any index is used, and a
    // new or moved row means new indices here.
    std::vector<Button*> switches;
    for (Button* b : run.world->FindAll<Button>(true)) {
        if (b->Owner().Name == "Switch") switches.push_back(b);
    }
    ASSERT_EQ(switches.size(), 4u);
    switches[1]->Press();  // music
    EXPECT_FALSE(GameSettings::IsOn(*run.world, GameSettings::MusicKey));
    // The stored setting and the mixer are checked separately, since a switch has to change both.
    EXPECT_EQ(Engine::AudioMixer::Instance().GroupVolume(Engine::AudioGroup::Music), 0.0f);
    switches[1]->Press();
    EXPECT_EQ(Engine::AudioMixer::Instance().GroupVolume(Engine::AudioGroup::Music), 1.0f);
    switches[2]->Press();  // vibration
    EXPECT_FALSE(GameSettings::IsOn(*run.world, GameSettings::VibrationKey));
    run.ButtonNamed("CloseButton")->Press();
    EXPECT_FALSE(panel->ActiveSelf());

    // Pause: the button and a lost focus stop game time; Resume gives it back.
    auto* pause = run.world->FindFirst<FocusPause>();
    ASSERT_NE(pause, nullptr);
    run.ButtonNamed("PauseButton")->Press();
    EXPECT_EQ(run.world->GetTime().TimeScale(), 0.0f);
    run.ButtonNamed("ResumeButton")->Press();
    EXPECT_EQ(run.world->GetTime().TimeScale(), 1.0f);
    // Stands in for the system taking the focus away; no button is involved this time.
    FocusPause::ApplicationFocus(*run.world, false);
    EXPECT_TRUE(pause->IsPaused());
    // A second store opened on the file sees only what has reached the disk. The default of -1
    // makes the check fail if the balance was never written.
    EXPECT_EQ(SaveStore(folder.Path() / "save.json").LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1),
              BalanceManager::CurrentBalance())
        << "a paused game has its money on disk";
    EXPECT_TRUE(pause->PausePanel->ActiveSelf());
    // Frames still run while game time stands still, and Resume must answer after them.
    run.Frames(3);
    run.ButtonNamed("ResumeButton")->Press();
    EXPECT_FALSE(pause->IsPaused());

    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().Message);
}

TEST(GameHud, ProgressComesBackAfterARestart) {
    Testing::TempFolder folder;
    LogCapture log;
    // The first run's objects are gone when the second run is compared, so everything is copied
    // out by value. The fields are filled by position further down, so their order here must match
    // the list there.
    struct Seen {
        int Wood = 0, Gold = 0, Pile = 0, SpeedLevel = 0, CarryLevel = 0, Limit = 0;
        double Balance = 0;
        float Speed = 0;
        std::string Label, Money, SpeedCard;
    } first;
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.ok);
        auto* levels = run.world->FindFirst<LevelManager>();
        ASSERT_NE(levels, nullptr);
        levels->NextLevel();  // the first level finished
        run.Collect(Wood, 10);
        run.manager->SellResourceButton();
        // Collected after the sale, so 3 pieces stay unsold and the restart has a pile to rebuild.
        run.Collect(Wood, 3);
        BalanceManager::AddToBalance(40);
        // The sale's 20 and the added 40 cover both purchases, 10 and 15, without the level's
        // reward.
        run.Upgrade("UpgradeSpeed")->ButtonController->Press();
        run.Upgrade("UpgradeCarry")->ButtonController->Press();
        // The switches start out on, so finding sound off after the restart shows that the choice
        // was stored.
        GameSettings::SetOn(*run.world, GameSettings::SoundKey, false);
        run.Frames(240);  // flights land, the money text counts up, the label follows the store
        // Follows the order of the fields in Seen; two swapped counts would still compile.
        first = {run.Count(Wood),
                 run.Count(Gold),
                 run.carry->CarriedObjectCount(Wood),
                 run.Upgrade("UpgradeSpeed")->UpgradeData->Level(),
                 run.Upgrade("UpgradeCarry")->UpgradeData->Level(),
                 run.carry->CarryLimit(),
                 BalanceManager::CurrentBalance(),
                 run.motor->EffectiveMoveSpeed(),
                 run.TextOf("LevelText"),
                 run.TextOf("Amount"),
                 run.TextOf("Level")};
        EXPECT_EQ(first.Wood, 3);
        EXPECT_EQ(first.Gold, 10);
        EXPECT_EQ(first.Pile, 3);
        EXPECT_EQ(first.SpeedLevel, 2);
        EXPECT_EQ(first.CarryLevel, 2);
        // Sale 20, gift 40, speed 10, capacity 15, and 150 for the level the store says was finished.
        EXPECT_EQ(first.Balance, 20 + 40 - 10 - 15 + 150);
        EXPECT_EQ(first.Label, "LEVEL 2");
    }
    // The first run has ended with its block, so this one starts from the folder alone.
    GameRun again(folder.Path());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.Count(Wood), first.Wood);
    EXPECT_EQ(again.Count(Gold), first.Gold);
    EXPECT_EQ(again.carry->CarriedObjectCount(Wood), first.Pile) << "the pile is rebuilt from the count";
    EXPECT_EQ(BalanceManager::CurrentBalance(), first.Balance);
    // The test runs no frames of its own before this, so the counter has to show the saved amount
    // after loading without a coin flight to start it.
    EXPECT_EQ(again.TextOf("Amount"), first.Money);
    EXPECT_EQ(again.Upgrade("UpgradeSpeed")->UpgradeData->Level(), first.SpeedLevel);
    EXPECT_EQ(again.Upgrade("UpgradeCarry")->UpgradeData->Level(), first.CarryLevel);
    EXPECT_EQ(again.TextOf("Level"), first.SpeedCard);
    EXPECT_FLOAT_EQ(again.motor->EffectiveMoveSpeed(), first.Speed) << "the motor runs at the bought speed";
    EXPECT_EQ(again.carry->CarryLimit(), first.Limit);
    EXPECT_EQ(again.TextOf("LevelText"), first.Label);
    EXPECT_FALSE(GameSettings::IsOn(*again.world, GameSettings::SoundKey));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().Message);
}

TEST(GameHud, TheWelcomeGiftIsPaidOnceAndGoesForGood) {
    Testing::TempFolder folder;
    LogCapture log;
    // Declared outside the block so that the first run's balance can be compared with the
    // second's.
    double paid = 0;
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.ok);
        Button* gift = run.ButtonNamed("GiftButton");
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(gift->Owner().ActiveInHierarchy());
        // Measured first, so the test checks what the gift adds and not a fixed total.
        const double before = BalanceManager::CurrentBalance();
        gift->Press();
        EXPECT_EQ(BalanceManager::CurrentBalance(), before + 100);
        gift->Press();  // a second tap while it goes pays nothing
        EXPECT_EQ(BalanceManager::CurrentBalance(), before + 100);
        // The button takes some frames to go; until then it can still be pressed, which the second
        // press above uses.
        run.Frames(30);
        EXPECT_FALSE(gift->Owner().ActiveSelf()) << "taken: the button is gone";
        paid = BalanceManager::CurrentBalance();
    }
    GameRun again(folder.Path());
    ASSERT_TRUE(again.ok);
    Button* gift = again.ButtonNamed("GiftButton");
    // The button must still be in the scene, only inactive. This keeps "hidden" apart from "not
    // found".
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->Owner().ActiveSelf()) << "not offered again after a restart";
    EXPECT_EQ(BalanceManager::CurrentBalance(), paid);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().Message);
}

// Each spot of the first level shows its price and the kind's icon in a tag over its pad; the tag
// stays on the pad's screen point in every frame while the camera follows the player (drawn
// after the camera has moved, not a frame late), counts down per unit, and goes with the pad
// once bought.
TEST(GameHud, EveryPurchaseSpotShowsWhatItStillCostsOverItsPad) {
    Testing::TempFolder folder;
    GameRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    std::vector<PurchasableItem*> spots = run.world->FindAll<PurchasableItem>();
    ASSERT_EQ(spots.size(), 4u);
    std::vector<Brindle::Scripts::UI::WorldPointFollower*> tags;
    for (PurchasableItem* spot : spots) {
        SCOPED_TRACE(spot->Owner().Name);
        // All four links are used below or after the purchase, so a spot with one missing stops
        // the test here under its own name.
        ASSERT_TRUE(spot->Text && spot->ResourceImage && spot->PriceTag && spot->SaleLook);
        // Nothing has been delivered yet, so the tag shows the full price.
        EXPECT_EQ(spot->Text->GetText(), std::to_string(spot->Price));
        EXPECT_EQ(spot->ResourceImage->GetSprite(), run.helper->ReturnResourceSo(spot->PurchasableType)->Icon.Get());
        auto* tag = spot->PriceTag->GetComponentInChildren<Brindle::Scripts::UI::WorldPointFollower>();
        ASSERT_NE(tag, nullptr);
        // Compares addresses: the tag must follow this very spot, not one standing at the same
        // place.
        EXPECT_EQ(tag->Target.Get(), &spot->GetTransform());
        tags.push_back(tag);
    }

    Camera* camera = Camera::Main(*run.world);
    ASSERT_NE(camera, nullptr);
    // Puts the player elsewhere so that the camera has to travel while the tags are up. The
    // distance check after the loop makes sure it did; with a still camera the follow checks would
    // prove little.
    run.motor->Owner().GetTransform().SetPosition({4, 1, -4});
    const Vector3 cameraFrom = camera->GetTransform().Position();
    int shown = 0;
    // Each tag over its pad, inside the screen's sides, never lower than its point, moved up only
    // as far as keeps it off the others: no two shown tags overlap.
    const float width = run.world->GetInput().ScreenWidth();
    for (int f = 0; f < 40; ++f) {
        run.Frames(1);
        // Starts empty in each frame. A shown tag is compared with those before it, so each pair
        // is checked once: four tags make six pairs.
        std::vector<Rect> boxes;
        for (auto* tag : tags) {
            if (!tag->IsShown()) continue;
            ++shown;
            // Projected with the camera as this frame left it, so a tag placed before the camera
            // moved would be off by the camera's step.
            const Vector3 screen = camera->WorldToScreenPoint(tag->Target->Position() + tag->Offset);
            const auto* rect = tag->Owner().GetComponent<RectTransform>();
            // The rect's size is in its own units; the scale turns it into screen pixels.
            const float scale = tag->GetTransform().LossyScale().x;
            const float w = rect->Width() * scale, h = rect->Height() * scale;
            const Vector3 at = tag->GetTransform().Position();
            const bool onScreen = screen.x >= 0.0f && screen.x <= width;
            // A tag whose point is on screen is held in by half its width. On a screen 1000 wide,
            // a tag 100 wide keeps its centre between 50 and 950, so a point at 20 gives 50. A
            // point off the sides is not clamped, and its tag leaves with it.
            EXPECT_NEAR(at.x, onScreen ? std::clamp(screen.x, w * 0.5f, width - w * 0.5f) : screen.x, 0.5f)
                << "frame " << f;
            EXPECT_GE(at.y, screen.y - 0.5f) << "frame " << f;
            // Built around the tag's centre and half a pixel short in each direction, so tags that
            // merely touch do not count as overlapping.
            const Rect box{at.x - w * 0.5f, at.y - h * 0.5f, w - 0.5f, h - 0.5f};
            for (const Rect& other : boxes) {
                const bool apart = box.x >= other.x + other.Width || other.x >= box.x + box.Width ||
                                   box.y >= other.y + other.Height || other.y >= box.y + box.Height;
                EXPECT_TRUE(apart) << "two tags overlap at frame " << f;
            }
            boxes.push_back(box);
        }
    }
    EXPECT_GT((camera->GetTransform().Position() - cameraFrom).Magnitude(), 0.5f) << "the camera moved";
    // Without this, a run in which no tag was ever shown would pass, since the loop would have
    // checked nothing.
    EXPECT_GT(shown, 0);

    PurchasableItem& spot = *spots.front();
    // One call delivers one unit, so a price of 10 would now read 9.
    spot.OnTakedResource();
    EXPECT_EQ(spot.Text->GetText(), std::to_string(spot.Price - 1));
    while (!spot.IsPurchased()) spot.OnTakedResource();
    EXPECT_FALSE(spot.PriceTag->ActiveSelf());
    // The tag is off as soon as the last unit arrives, while the pad's sale look is given half a
    // minute's worth of seconds less: thirty frames to go.
    run.Frames(30);
    EXPECT_FALSE(spot.SaleLook->ActiveSelf());
}

TEST(GameHud, APurchaseShakesTheCameraVibratesAndPays) {
    Testing::TempFolder folder;
    GameRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    // Vibration requests are kept outside the world. Clearing them here lets the count of 1 below
    // stand for this purchase alone, and clearing them at the end leaves none behind.
    Engine::Vibration::Clear();
    // A spot as a level template has it, bought by its last unit.
    SceneObject& o = run.world->ActiveScene()->CreateObject("Spot");
    o.GetTransform().SetPosition({3, 0, 3});
    auto& spot = o.AddComponent<PurchasableItem>();
    spot.Price = 1;
    run.Frames(1);
    Camera* camera = Camera::Main(*run.world);
    ASSERT_NE(camera, nullptr);
    const double before = BalanceManager::CurrentBalance();
    spot.OnTakedResource();
    ASSERT_TRUE(spot.IsPurchased());
    // The spot pays 25 on being bought, at once and with no frame in between.
    EXPECT_EQ(BalanceManager::CurrentBalance(), before + 25);
    EXPECT_EQ(Engine::Vibration::Requests().size(), 1u);
    float most = 0;
    bool unlockedText = false;
    for (int i = 0; i < 20; ++i) {
        run.Frames(1);
        // Measures the camera's turn against its parent, so a turn of the parent itself adds
        // nothing. The largest angle is kept because a shake swings back and may be over by the
        // last frame.
        most = std::max(
            most, Quaternion::Angle(camera->GetTransform().Rotation(), camera->GetTransform().Parent()->Rotation()));
        for (auto* text : run.world->FindAll<Brindle::Scripts::UI::FloatingText>()) {
            // Once seen it stays true, even if the text is gone before the loop ends.
            unlockedText = unlockedText || (text->Text && text->Text->GetText() == "UNLOCKED!");
        }
    }
    EXPECT_GT(most, 0.2f) << "degrees of shake";
    EXPECT_TRUE(unlockedText);
    Engine::Vibration::Clear();
}

// The run opens the menu, so its player pointers are null and only the helpers that search the
// world may be used.
TEST(Menu, EachButtonOpensItsSceneAndTheSettingsAreTheGames) {
    Testing::TempFolder folder;
    GameRun run(folder.Path(), "Menu");
    ASSERT_TRUE(run.ok);
    const struct {
        const char* Button;
        const char* Scene;
    } cases[] = {
        {"PlayButton", "Game"}, {"RunnerButton", "Runner"}, {"PropsButton", "Props"}, {"FeedbackButton", "Feedback"}};
    for (const auto& c : cases) {
        // The press before has left another scene open, so the menu is loaded again for each
        // button.
        ASSERT_TRUE(run.Open("Menu", 5));
        Button* b = run.ButtonNamed(c.Button);
        ASSERT_NE(b, nullptr) << c.Button;
        b->Press();
        // The new scene is looked for after two frames, not straight after the press.
        run.Frames(2);
        ASSERT_NE(run.world->ActiveScene(), nullptr);
        EXPECT_EQ(run.world->ActiveScene()->Name(), c.Scene) << c.Button;
    }
    // The menu's settings panel writes the same store the game reads.
    ASSERT_TRUE(run.Open("Menu", 5));
    run.ButtonNamed("SettingsButton")->Press();
    SceneObject* panel = run.Named("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    Button* soundSwitch = nullptr;
    for (Button* b : run.world->FindAll<Button>(true)) {
        const Engine::Transform* row = b->GetTransform().Parent();
        // All the switches have the same name, so the sound one is picked by the row it sits in,
        // which does not depend on the order of the rows.
        if (b->Owner().Name == "Switch" && row && row->Owner().Name == "SoundRow") soundSwitch = b;
    }
    ASSERT_NE(soundSwitch, nullptr);
    soundSwitch->Press();
    // Opened in the same run, so the choice reaches the game through the store both scenes share.
    ASSERT_TRUE(run.Open("Game", 5));
    Engine::AudioMixer& mixer = Engine::AudioMixer::Instance();
    EXPECT_EQ(mixer.GroupVolume(Engine::AudioGroup::Effects), 0.0f) << "sound off, chosen in the menu";
    EXPECT_EQ(mixer.GroupVolume(Engine::AudioGroup::Music), 1.0f) << "music stays on";
    // TextOf takes the first text with this name, so the sound row's has to be found before those
    // of the other rows.
    EXPECT_EQ(run.TextOf("State"), "OFF") << "the game's panel shows it";
    // The mixer is one instance for the whole process, so the effects volume is put back for the
    // tests that follow.
    mixer.SetGroupVolume(Engine::AudioGroup::Effects, 1.0f);
}

}  // namespace
