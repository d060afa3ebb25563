// The arcade manager: counts through one path, the display, the market sale, the camera views,
// the first touch and the flying-icon burst timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/SmoothCamera.h"
#include "camera/behaviours/SimpleFollow.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/OnResourceCollect.h"
#include "gameplay/resources/PlayerHelper.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace Engine;
using Gameplay::Base::ResourceSo;

namespace {

// Builds a small scene around one ArcadeManager and checks what its calls do to counts, labels,
// icons and the camera. SetUp creates five resource kinds and three camera views, wires helper,
// rig, icon pool and display under an inactive root, then wakes the root and runs one frame. The
// fixture's lists are parallel: position i in kinds, labels, images and texts belongs to the
// ResourceType numbered i. Tests call the manager, advance the world's clock where icons fly, and
// read the results from those lists. The last two tests skip the fixture and cover a manager used
// before its Start or made on demand.
class ArcadeFixture : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    std::vector<ResourceSo*> kinds;
    std::vector<SceneObject*> labels;
    std::vector<Text*> texts;
    std::vector<Image*> images;
    std::vector<BaseCameraState*> views;
    ArcadeManager* manager = nullptr;
    OnResourceCollect* coins = nullptr;
    SmoothCamera* rig = nullptr;
    SceneObject* container = nullptr;
    Template icon{"Icon"};

    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            auto* r = tw.World().Assets().Create<ResourceSo>("Kind" + std::to_string(i));
            r->UniqueSaveKey = "Kind" + std::to_string(i);
            r->Icon = tw.World().Assets().Create<Sprite>("Icon" + std::to_string(i));
            kinds.push_back(r);
        }
        for (int i = 0; i < 3; ++i)
            views.push_back(tw.World().Assets().Create<SimpleFollow>("View" + std::to_string(i)));
        icon.Root().AddComponent<RectTransform>();
        icon.Root().AddComponent<Image>();

        auto& root = tw.Create("Scene");
        root.SetActive(false);  // wire everything, then wake it in one go like a scene load
        auto& helper = root.CreateChild("Helper").AddComponent<PlayerHelper>();
        // The order matters: a ResourceType picks its kind by position, so Type2 has to find
        // kinds[2] here.
        for (auto* k : kinds) helper.Resources.emplace_back(k);

        auto& rigObject = root.CreateChild("Rig");
        rig = &rigObject.AddComponent<SmoothCamera>();
        rig->autoFindPlayer = false;
        rig->pivot = &rigObject.CreateChild("Pivot").GetTransform();
        rig->target = &root.GetTransform();
        // All three entries carry the same PlayerState, so a lookup by state could not tell
        // views[1] from views[2]; only the position separates them.
        for (auto* v : views) rig->cameraStates.push_back({v, PlayerState::MainMenu});
        rig->cameraState = views[0];

        auto& canvas = root.CreateChild("Canvas");
        canvas.AddComponent<RectTransform>();
        container = &canvas.CreateChild("Icons");
        container->AddComponent<RectTransform>();
        coins = &canvas.AddComponent<OnResourceCollect>();
        coins->ResourceParent = container;
        coins->ResourcePrefab = &icon;
        coins->maxAmount = 10;
        coins->delay = 0.1f;
        coins->duration = 0.5f;

        manager = &root.CreateChild("Manager").AddComponent<ArcadeManager>();
        for (int i = 0; i < 5; ++i) {
            auto& label = canvas.CreateChild("Label" + std::to_string(i));
            label.AddComponent<RectTransform>();
            auto& img = label.CreateChild("Icon").AddComponent<Image>();
            // The counters stand 100 units apart, so the landing test can tell from a position
            // alone which counter an icon flew to.
            img.GetTransform().SetPosition({100.0f * static_cast<float>(i), 1800, 0});
            auto& txt = label.CreateChild("Count").AddComponent<Text>();
            labels.push_back(&label);
            images.push_back(&img);
            texts.push_back(&txt);
            manager->ResourceLabels.emplace_back(&label);
            manager->ResourceImages.emplace_back(&img);
            manager->ResourceTexts.emplace_back(&txt);
            manager->Resources.emplace_back(kinds[static_cast<size_t>(i)]);
        }
        manager->CameraController = rig;
        manager->coinsManager = coins;
        // Waking comes last because the components read their wiring when they wake; an object
        // added under an active root would wake before its fields were set.
        root.SetActive(true);
        // The zero time step runs the starts but leaves the game clock at 0, which lets the burst
        // tests treat game time as time since the burst.
        tw.Step(1, 0.0f);  // starts: the display is filled
    }

    int VisibleIcons() const {
        int n = 0;
        // The conditional covers the whole r && ActiveSelf() test, so an empty entry adds 0.
        // ActiveSelf is the icon's own flag, so the count does not depend on whether the container
        // is shown.
        for (auto& r : coins->ResourceList) n += r && r->ActiveSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(ArcadeFixture, SetUpFillsTheDisplayAndBecomesCurrent) {
    EXPECT_EQ(ArcadeManager::Instance(), manager);
    EXPECT_EQ(images[3]->GetSprite(), kinds[3]->Icon.Get());
    EXPECT_EQ(texts[0]->GetText(), "0");
    EXPECT_TRUE(labels[0]->ActiveSelf()) << "the first kind's group stays as authored";
    // The loop begins at 1 because kind 0 is exempt; the other labels are hidden while their
    // counts are 0.
    for (int k = 1; k < 5; ++k) EXPECT_FALSE(labels[static_cast<size_t>(k)]->ActiveSelf());
    // The pool is filled up to maxAmount before any burst, and its container stays hidden until
    // one begins.
    EXPECT_EQ(coins->ResourceList.size(), 10u);
    EXPECT_FALSE(container->ActiveSelf());
}

// The amount argument sets the number of icons, not the rise of the count: asking for 3 still
// raises the kind by one.
TEST_F(ArcadeFixture, CollectingRaisesByOneShowsTheLabelAndFliesTheAskedIcons) {
    manager->IncreaseResource(1, ResourceType::Type2);
    EXPECT_EQ(kinds[2]->Level(), 1);
    EXPECT_EQ(texts[2]->GetText(), "1");
    EXPECT_TRUE(labels[2]->ActiveSelf());
    manager->IncreaseResource(3, ResourceType::Type1);  // a tree harvest: one more, three icons
    EXPECT_EQ(kinds[1]->Level(), 1);
    tw.Step(30, 1.0f / 60.0f);  // 0.5 s: all three icons of the second burst fly, none has landed
    // VisibleIcons counts the pool shared by both calls, so 3 rather than 4 also shows that the
    // earlier one-icon request leaves no extra icon flying.
    EXPECT_EQ(VisibleIcons(), 3);
    // The count is 1 and the request is 5, yet the result is 0 and not -4.
    manager->DecreaseResource(5, ResourceType::Type2);
    EXPECT_EQ(kinds[2]->Level(), 0);
    EXPECT_EQ(texts[2]->GetText(), "0");
    EXPECT_TRUE(labels[2]->ActiveSelf()) << "lowering does not refresh labels";
}

TEST_F(ArcadeFixture, BurstTimelineStartsLandsAndHides) {
    manager->IncreaseResource(3, ResourceType::Type4);
    // Takes an absolute game time, so calls must go in rising order; an earlier time returns at
    // once. The small tolerance prevents an extra step when the summed 0.01 s steps fall just
    // short of the goal.
    auto at = [&](float seconds) {
        // Advance in small steps to `seconds` after the burst began.
        while (tw.World().GetTime().GameTime() < seconds - 1e-6) tw.Step(1, 0.01f);
    };
    EXPECT_TRUE(container->ActiveSelf());
    at(0.05f);
    EXPECT_EQ(VisibleIcons(), 0);
    at(0.15f);
    EXPECT_EQ(VisibleIcons(), 1);
    at(0.35f);
    EXPECT_EQ(VisibleIcons(), 3);
    at(0.65f);
    EXPECT_EQ(VisibleIcons(), 2) << "the first icon landed at 0.6 s";
    // A landed icon is back at its container's origin, not left at the counter.
    EXPECT_EQ(coins->ResourceList[0]->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, 0));
    at(0.79f);
    EXPECT_TRUE(container->ActiveSelf());
    // The hide time follows from the burst size: 3 x 0.1 + 0.5 = 0.8 s.
    at(0.81f);
    EXPECT_FALSE(container->ActiveSelf()) << "the container hides at 0.8 s";
    // Each flight is its own tween started by the burst's callback, so it may end a frame later.
    at(0.83f);
    EXPECT_EQ(VisibleIcons(), 0);
}

TEST_F(ArcadeFixture, IconsOfABurstLandOnTheirOwnKindsCounter) {
    coins->OnCollect(3, ResourceType::Type3);
    // Asks for zero icons, so it starts no flight of its own; it could only disturb the waiting
    // burst by changing a target the two calls share.
    coins->OnCollect(0, ResourceType::Type1);  // another kind's call while the first burst waits
    const Vector3 own = images[3]->GetTransform().Position();
    const Vector3 other = images[1]->GetTransform().Position();
    while (tw.World().GetTime().GameTime() < 0.59) tw.Step(1, 0.01f);  // the first icon lands at 0.6 s
    const Vector3 at = coins->ResourceList[0]->GetTransform().Position();
    // Just before landing the icon is near its goal but not on it, hence the margin of 10. The two
    // counters are 200 units apart (x = 300 and x = 100), so both checks cannot pass for the wrong
    // one.
    EXPECT_LT(Vector3::Distance(at, own), 10.0f);
    EXPECT_GT(Vector3::Distance(at, other), 50.0f);
}

TEST_F(ArcadeFixture, SellingTradesOneForOne) {
    // Six separate calls are needed to reach 6, since one call raises the count by one whatever
    // its amount.
    for (int i = 0; i < 6; ++i) manager->IncreaseResource(1, ResourceType::Type1);
    for (int i = 0; i < 10; ++i) manager->IncreaseResource(1, ResourceType::Type3);
    manager->FromWhichResourceType = ResourceType::Type1;
    manager->ToWhichResourceType = ResourceType::Type3;
    manager->SellResourceButton();
    EXPECT_EQ(kinds[1]->Level(), 0);
    // The whole stock moves in one press: 10 + 6 = 16.
    EXPECT_EQ(kinds[3]->Level(), 16);
    EXPECT_EQ(texts[3]->GetText(), "16");
    EXPECT_FALSE(labels[1]->ActiveSelf()) << "the sold kind's label ends hidden";

    // Nothing to sell: counts stay, the empty container shows.
    manager->SellResourceButton();
    EXPECT_EQ(kinds[3]->Level(), 16);
    // Two seconds outlast any earlier burst: even all ten icons would be done after 10 x 0.1 + 0.5
    // = 1.5 s. What the container shows at the end therefore comes from the empty sale alone.
    tw.Step(120, 1.0f / 60.0f);
    manager->SellResourceButton();
    tw.Step(120, 1.0f / 60.0f);
    EXPECT_TRUE(container->ActiveSelf());
}

TEST_F(ArcadeFixture, CameraViewsAlternateAndFirstTouchRunsOnce) {
    manager->GameplayCamera();
    EXPECT_EQ(rig->cameraState.Get(), views[2]);
    manager->GameplayCamera();
    EXPECT_EQ(rig->cameraState.Get(), views[1]);
    manager->GameplayCamera();
    EXPECT_EQ(rig->cameraState.Get(), views[2]);
    manager->LevelSucessCamera();
    EXPECT_EQ(rig->cameraState.Get(), views[1]);
    // Without the LevelSucessCamera call this press would be the fourth in the alternation and
    // give views[1]. Getting views[2] shows that the alternation goes on from the view
    // LevelSucessCamera set.
    manager->GameplayCamera();
    EXPECT_EQ(rig->cameraState.Get(), views[2]);

    // views[0] is a view none of the manager's calls here selects, so resetting to it makes any
    // later switch visible.
    rig->cameraState = views[0];
    tw.Input().PushPointerDown({10, 10});
    tw.Step();
    EXPECT_EQ(rig->cameraState.Get(), views[1]);
    EXPECT_TRUE(manager->Clicked());
    rig->cameraState = views[0];
    // The release comes first so that the second press counts as a new touch and not as the first
    // one still held.
    tw.Input().PushPointerUp({10, 10});
    tw.Input().PushPointerDown({10, 10});
    tw.Step(2);
    EXPECT_EQ(rig->cameraState.Get(), views[0]) << "a second touch changes nothing";
}

// Awake cannot find a helper that does not exist yet, so the first IncreaseResource has to look
// for it again, or the unit would be lost.
TEST(ArcadeManagerSetUp, UnitCollectedBeforeTheFirstFrameIsCounted) {
    // The manager is set up before the PlayerHelper exists and is used before its Start.
    Testing::TestWorld tw;
    auto* kind = tw.World().Assets().Create<ResourceSo>("Kind");
    auto& managerObject = tw.Create("Manager");
    auto& manager = managerObject.AddComponent<ArcadeManager>();
    auto& helper = tw.Create("Helper").AddComponent<PlayerHelper>();
    helper.Resources.emplace_back(kind);
    LogCapture log;
    manager.IncreaseResource(1, ResourceType::Type0);
    EXPECT_EQ(kind->Level(), 1);
    // This manager has no labels, texts or icons assigned either, so the missing display must pass
    // without an error as well.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Set up after the helper: found at Awake, used at once.
    Testing::TestWorld second;
    auto* kind2 = second.World().Assets().Create<ResourceSo>("Kind");
    auto& helper2 = second.Create("Helper").AddComponent<PlayerHelper>();
    helper2.Resources.emplace_back(kind2);
    auto& manager2 = second.Create("Manager").AddComponent<ArcadeManager>();
    manager2.IncreaseResource(1, ResourceType::Type0);
    EXPECT_EQ(kind2->Level(), 1);
}

TEST(ArcadeManagerInstance, MadeOnDemandWhenNoneIsCurrent) {
    Testing::TestWorld tw;
    ArcadeManager* made = ArcadeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name, "IdleManager");
    // The made manager becomes the current one; a second call must not create another.
    EXPECT_EQ(ArcadeManager::Instance(), made);
    {
        LogCapture log;
        made->IncreaseResource(1, ResourceType::Type0);  // no helper, no display: logged, nothing counted
        EXPECT_TRUE(log.Contains("no PlayerHelper"));
        EXPECT_TRUE(made->ResourceTexts.empty());
    }
    tw.World().Destroy(made->Owner());
    // Gives the world a frame to carry out the destruction before Instance is asked again.
    tw.Step();
    ArcadeManager* again = ArcadeManager::Instance();
    // Only checks for non-null: made no longer points to a live object, and a new manager could
    // even be given the same address.
    EXPECT_NE(again, nullptr);
}
