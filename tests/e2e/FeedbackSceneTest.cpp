// The shipped feedback test scene, loaded from its content files and played headless: its widgets
// are set up, its showcase and every key fire their effects, and the saved balance stays untouched.
#include <gtest/gtest.h>

#include <memory>

#include "framework/economy/BalanceManager.h"
#include "framework/effects/FloatingText.h"
#include "framework/effects/PackageTest.h"
#include "framework/effects/ScreenEffects.h"
#include "framework/ui/UseCountContainer.h"
#include "framework/ui/UseCountIcon.h"
#include "gameplay/AllTypes.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/ProjectFile.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;
using Brindle::Scripts::PackageTest;
using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::FloatingText;
using Brindle::Scripts::UI::FloatingTexts;

// Counts the active floating texts that read exactly `text`. It looks only at the container's
// direct children, and with no container yet the answer is 0.
int ActiveTexts(const std::string& text) {
    int n = 0;
    if (RectTransform* c = FloatingTexts::Container()) {
        for (const auto& child : c->Owner().Children()) {
            auto* ft = child->GetComponent<FloatingText>();
            // `ft` is tested before its Text is read, so a child without a FloatingText is
            // skipped.
            if (child->ActiveSelf() && ft && ft->Text->GetText() == text) ++n;
        }
    }
    return n;
}

TEST(FeedbackScene, ShowcaseKeysAndWidgetsWorkFromTheContentFiles) {
    // The balance is static and outlives a world, so it is reset here and again at the end to keep
    // other tests in the process apart from this one.
    BalanceManager::ResetProcessState();
    Testing::TempFolder folder;
    // Declared before the world and so destroyed after it: the world's pointer to the store stays
    // valid even when a failed ASSERT returns early.
    SaveStore saves(folder.Path() / "save.json");
    TypeRegistry types;
    RegisterAllTypes(types);
    Testing::TestWorld tw;
    World& world = tw.World();
    world.SetSaves(&saves);
    auto loader = std::make_shared<SceneLoader>(world, types, std::string(ARCADE_SOURCE_DIR) + "/assets");
    Project project;
    // The only scene in the list, hence index 0 in the load below.
    project.Scenes.push_back({"Feedback", "scenes/Feedback.scene.json"});
    world.SetBuildList(MakeBuildList(project, loader));
    // Capturing starts before the load, so messages from loading count as well as those of the
    // first two steps.
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.Assets().EnableAll();
    tw.Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().Message);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines().front().Message);

    PackageTest* driver = world.FindFirst<PackageTest>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->Stepper);
    EXPECT_EQ(driver->Stepper->StepCount(), 5);
    EXPECT_EQ(driver->Stepper->Steppers().size(), 4u);
    ASSERT_TRUE(driver->UseCount);
    EXPECT_EQ(driver->UseCount->CurrentCount(), 3);

    // The showcase: the text after half a second, the flash, coins and shake after a second.
    tw.Step(30);
    // 2 + 30 steps at 60 a second is just past the half second; the next 30 take it just past the
    // full one.
    EXPECT_EQ(ActiveTexts("Hi"), 1);
    tw.Step(30);
    auto* effects = world.FindFirst<Brindle::Scripts::Utilities::ScreenEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_GT(effects->ScreenEffectImage->GetColor().a, 0.2f);
    NoiseChannel* noise = world.FindFirst<NoiseChannel>();
    ASSERT_NE(noise, nullptr);
    EXPECT_GT(noise->AmplitudeGain, 0.0f) << "the explosion shakes the camera";
    // Only the digits are looked for, so the text around the amount may change freely.
    EXPECT_NE(driver->ScratchBalanceText->GetText().find("50"), std::string::npos);

    // Keys.
    tw.Step(120);
    InputFrame g;
    g.Press(KeyCode::G);
    tw.Input().Push(g);
    tw.Step();
    // One step is enough for G to stop time; no further key is pushed, so the scale must return to
    // 1 by itself within the next 25 steps.
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.0f);
    tw.Step(25);
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
    InputFrame four;
    four.Press(KeyCode::Alpha4);
    tw.Input().Push(four);
    tw.Step();
    // Down from the 3 checked after loading: one press of 4 spends one use.
    EXPECT_EQ(driver->UseCount->CurrentCount(), 2);

    // A press on a block shows "WORLD POS".
    Camera* cam = Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    SceneObject* block = nullptr;
    world.VisitObjects([&](SceneObject& o) {
        if (o.Name == "SpinBlock") block = &o;
        // True while nothing is found, false from the first match on.
        return block == nullptr;
    });
    ASSERT_NE(block, nullptr);
    // The press position is computed from the block through the main camera, so moving either in
    // the scene file doesn't break the test.
    const Vector3 screen = cam->WorldToScreenPoint(block->GetTransform().Position());
    tw.Input().PushPointerDown({screen.x, screen.y});
    tw.Step();
    EXPECT_EQ(ActiveTexts("WORLD POS"), 1);

    tw.Step(60);
    EXPECT_FALSE(saves.HasKey(BalanceManager::BALANCE_SAVE_KEY)) << "the driver never saves money";
    // The showcase's 50 appeared in the scratch text only; the real balance is still at its reset
    // value.
    EXPECT_DOUBLE_EQ(BalanceManager::CurrentBalance(), 0.0);
    world.SetSaves(nullptr);
    BalanceManager::ResetProcessState();
}

}  // namespace
