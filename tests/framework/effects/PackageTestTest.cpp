// The feedback test driver: each key fires its effect; the money key never touches saved money.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "framework/economy/BalanceManager.h"
#include "framework/effects/PackageTest.h"
#include "framework/effects/coins/CoinIconToTarget.h"
#include "framework/effects/coins/CoinSpawner.h"
#include "framework/ui/BrindleColors.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Physics.h"

namespace {

using namespace Engine;
using Brindle::Scripts::PackageTest;
using Brindle::Scripts::Utilities::BrindleColors;

// Feeds the feedback driver one input frame at a time and checks what comes out in the texts, the
// flash overlay, the time scale and the balances. DriverWorld adds a driver to the shared effects
// world, and Key pushes a frame and steps once, so a press has been handled before the test reads
// anything. The balance manager is reached through static calls, so the tests that look at it
// reset its state at both ends to stay independent of each other.
struct DriverWorld : Testing::EffectsWorld {
    PackageTest* driver = nullptr;
    DriverWorld() {
        SceneObject& o = ui.tw.Create("Driver");
        // Off the origin on purpose, so movement shows: key A must end at x 0 with z still 2, key
        // F at x 8.
        o.GetTransform().SetPosition({5, 1, 2});
        driver = &o.AddComponent<PackageTest>();
        ui.tw.Step();
    }
    void Key(KeyCode key, Vector2 pointer = {540, 960}) {
        InputFrame f;
        f.Press(key);
        f.PointerPosition = pointer;
        ui.tw.Input().Push(f);
        ui.tw.Step();
    }
};

TEST(PackageTest, KeyCShowsHiAtThePointer) {
    DriverWorld w;
    w.Key(KeyCode::C, {270, 480});
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text->GetText(), "Hi");
    // The alpha is replaced by 1 before comparing, so only red, green and blue count, however far
    // the text has faded.
    EXPECT_EQ(texts[0]->Text->GetColor().WithAlpha(1), BrindleColors::Orange());
    const Vector2 at = texts[0]->Owner().GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(at.x, 270.0f, 0.5f);
}

TEST(PackageTest, KeyAFlashesRedAndCentresItselfOnAScratchBalance) {
    DriverWorld w;
    w.Key(KeyCode::A);
    // One frame into the fade towards transparent black.
    EXPECT_GT(w.flash->GetColor().r, 0.5f);
    // An exact compare works here: the fade runs from red to black, so green is 0 at both ends.
    EXPECT_EQ(w.flash->GetColor().g, 0.0f);
    EXPECT_GT(w.flash->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(w.driver->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(w.driver->GetTransform().Position().z, 2.0f);
    // Two presses give 50 and then 100, which tells adding 50 from setting 50.
    EXPECT_DOUBLE_EQ(w.driver->ScratchBalance(), 50.0);
    w.Key(KeyCode::A);
    EXPECT_DOUBLE_EQ(w.driver->ScratchBalance(), 100.0);
}

TEST(PackageTest, KeyAPlaysCoinsAndShakesWithoutTouchingTheSavedBalance) {
    using Brindle::Scripts::Manager::BalanceManager;
    BalanceManager::ResetProcessState();
    Testing::TempFolder folder;
    SaveStore saves(folder.Path() / "save.json");
    // Saved before the manager exists, so the manager has 1234 to load; the assertion below proves
    // that it did.
    saves.SaveDouble(BalanceManager::BALANCE_SAVE_KEY, 1234.0);
    DriverWorld w;
    w.ui.tw.World().SetSaves(&saves);
    SceneObject& manager = w.ui.tw.Create("Balance");
    manager.AddComponent<BalanceManager>();
    ASSERT_DOUBLE_EQ(BalanceManager::CurrentBalance(), 1234.0);
    // A coin spawner with five coins on the canvas, and a shake source with no listeners.
    SceneObject& spawnerObject = w.ui.canvas->Owner().CreateChild("Coins");
    auto& spawnerRect = spawnerObject.AddComponent<RectTransform>();
    // Anchors 0 to 1 with zero offsets stretch the spawner over its whole parent.
    spawnerRect.SetAnchors({0, 0}, {1, 1});
    spawnerRect.SetOffsetMin({0, 0});
    spawnerRect.SetOffsetMax({0, 0});
    SceneObject& pool = spawnerObject.CreateChild("Pool");
    pool.AddComponent<RectTransform>();
    for (int i = 0; i < 5; ++i) {
        SceneObject& coin = pool.CreateChild("Coin");
        coin.AddComponent<RectTransform>().SetAnchors({0, 0}, {0, 0});
        coin.AddComponent<Brindle::Scripts::Utilities::CoinIconToTarget>();
        // The coins start inactive, so an active one counted later must have been switched on by
        // the burst.
        coin.SetActive(false);
    }
    // Inactive while the component is added and given its pool, so the spawner first becomes
    // active with CoinPoolParent set.
    spawnerObject.SetActive(false);
    spawnerObject.AddComponent<Brindle::Scripts::Utilities::CoinSpawner>().CoinPoolParent = &pool.GetTransform();
    spawnerObject.SetActive(true);
    auto* shake = w.ui.tw.World().Assets().Create<Brindle::Scripts::Utilities::CameraShakeSource>("Boom");
    w.driver->ExplosionSource = shake;

    w.Key(KeyCode::A);
    w.ui.tw.Step(10);
    int active = 0;
    for (const auto& coin : pool.Children()) active += coin->ActiveSelf() ? 1 : 0;
    EXPECT_GT(active, 0) << "the coin burst plays";
    EXPECT_DOUBLE_EQ(w.driver->ScratchBalance(), 50.0);
    EXPECT_DOUBLE_EQ(BalanceManager::CurrentBalance(), 1234.0);
    // The fallback of 0 differs from 1234, so a lost save entry would fail as well as a changed
    // one.
    EXPECT_DOUBLE_EQ(saves.LoadDouble(BalanceManager::BALANCE_SAVE_KEY, 0.0), 1234.0);
    // Detached while both the store and the world still exist.
    w.ui.tw.World().SetSaves(nullptr);
    BalanceManager::ResetProcessState();
}

TEST(PackageTest, ScratchCounterShowsTheScratchBalanceAndIsTheCoinsTarget) {
    using Brindle::Scripts::Manager::BalanceManager;
    BalanceManager::ResetProcessState();
    DriverWorld w;
    RectTransform& rt = w.ui.Rect("Scratch", {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 80});
    auto& text = rt.Owner().AddComponent<Text>();
    // Switching the driver off and on around the assignment makes it become active with the text
    // in place; the text is the coins' target from then until the driver is switched off.
    w.driver->Owner().SetActive(false);
    w.driver->ScratchBalanceText = &text;
    w.driver->Owner().SetActive(true);
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), &text.GetTransform());
    w.Key(KeyCode::A);
    EXPECT_NE(text.GetText().find("50"), std::string::npos) << text.GetText();
    w.driver->Owner().SetActive(false);
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), nullptr);
    BalanceManager::ResetProcessState();
}

TEST(PackageTest, NumberKeysDriveTheWidgets) {
    DriverWorld w;
    SceneObject& o = w.ui.tw.Create("Widgets");
    auto& bar = o.AddComponent<Brindle::Scripts::UI::ProgressBar>();
    bar.SetProgress(0.5f);
    w.driver->Bar = &bar;
    // Key 2 adds 0.1 to reach 0.6; the two presses of key 1 below take off 0.1 each, ending at
    // 0.4.
    w.Key(KeyCode::Alpha2);
    EXPECT_NEAR(bar.GetProgress(), 0.6f, 1e-5f);
    w.Key(KeyCode::Alpha1);
    w.Key(KeyCode::Alpha1);
    EXPECT_NEAR(bar.GetProgress(), 0.4f, 1e-5f);
}

TEST(PackageTest, KeyFSlowsTimeAndMovesAlong) {
    DriverWorld w;
    w.Key(KeyCode::F);
    EXPECT_FLOAT_EQ(w.driver->GetTransform().Position().x, 8.0f);
    w.ui.tw.Step(30);
    EXPECT_LT(w.ui.tw.World().GetTime().TimeScale(), 0.5f);
}

TEST(PackageTest, KeyGFreezesTwentyFrames) {
    DriverWorld w;
    w.Key(KeyCode::G);
    EXPECT_FLOAT_EQ(w.ui.tw.World().GetTime().TimeScale(), 0.0f);
    // One step more than the twenty frozen frames, as slack for the end of the freeze.
    w.ui.tw.Step(21);
    EXPECT_FLOAT_EQ(w.ui.tw.World().GetTime().TimeScale(), 1.0f);
}

TEST(PackageTest, PressOnAnObjectShowsWorldPos) {
    DriverWorld w;
    SceneObject& box = w.ui.tw.Create("Box");
    box.AddComponent<BoxCollider>();
    w.ui.tw.Step();
    w.ui.tw.Input().PushPointerDown({100, 100});  // beside the box: nothing
    w.ui.tw.Step();
    EXPECT_TRUE(w.ActiveTexts().empty());
    // The release comes first, so that the next pointer down is a new press.
    w.ui.tw.Input().PushPointerUp({100, 100});
    w.ui.tw.Input().PushPointerDown({540, 960});
    w.ui.tw.Step(2);
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text->GetText(), "WORLD POS");
    EXPECT_EQ(texts[0]->Text->GetColor().WithAlpha(1), BrindleColors::Red());
}

TEST(PackageTest, ShowcasePlaysTheTextThenTheFlashOnce) {
    DriverWorld w;
    w.driver->ShowcaseDelay = 0.5f;
    // Just past the 0.5 s delay: the text is up while the overlay is still clear, which proves the
    // order.
    w.ui.tw.Step(31);
    EXPECT_EQ(w.ActiveTexts().size(), 1u);
    EXPECT_EQ(w.flash->GetColor().a, 0.0f);
    w.ui.tw.Step(30);
    EXPECT_GT(w.flash->GetColor().a, 0.3f);
    // A long wait, after which both effects must have ended and no second round may be showing.
    w.ui.tw.Step(240);
    EXPECT_TRUE(w.ActiveTexts().empty()) << "once only";
    EXPECT_EQ(w.flash->GetColor().a, 0.0f);
}

}  // namespace
