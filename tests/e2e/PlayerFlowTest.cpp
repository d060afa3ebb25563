// The way a player goes through the shipped scenes, headless: every scene of the build list is
// reached from the splash by what is on screen, every scene but the menu has a way back to it (a
// button and the back key), the pause panel resumes, restarts the level and goes to the menu,
// the runner's finish offers a retry and the menu, and the bot's thumb gets from the splash into
// the game by pressing Play.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/app/FocusPause.h"
#include "framework/app/SceneFlow.h"
#include "framework/runner/RunnerLevel.h"
#include "gameplay/bot/BotThumb.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;
using Brindle::Scripts::Utilities::FocusPause;
using Brindle::Scripts::Utilities::LoadingScreen;
using Brindle::Scripts::Utilities::LoadSceneOnClick;

namespace {

constexpr int MenuIndex = 1;

class PlayerFlow : public Testing::ShippedScene {
protected:
    void SetUp() override { world.GetInput().SetSource(&input); }

    int Active() const { return world.ActiveScene() ? world.ActiveScene()->BuildIndex() : -1; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    void PressKey(KeyCode key) {
        InputFrame frame;
        frame.Press(key);
        input.Push(frame);
        Frames(1);
    }
    // The button on an active object of that name, or null.
    Button* ButtonNamed(const std::string& name) {
        for (Button* b : world.FindAll<Button>()) {
            if (b->Owner().Name == name) return b;
        }
        return nullptr;
    }
    // Presses the named button and lets the frame (and a scene load it asks for) run.
    void Press(const std::string& name) {
        Button* button = ButtonNamed(name);
        ASSERT_NE(button, nullptr) << "no active button " << name;
        button->Press();
        Frames(2);
    }
};

// Which scenes each scene opens: its loading screen and its scene-load buttons, shown or not.
TEST_F(PlayerFlow, EverySceneOfTheBuildListIsReachedFromTheSplashAndLeadsBackToTheMenu) {
    Open("Splash");
    const auto list = world.BuildList();
    std::map<int, std::set<int>> opens;
    for (int index = 0; index < static_cast<int>(list.size()); ++index) {
        ASSERT_TRUE(world.LoadSceneNow(index)) << list[static_cast<size_t>(index)].Name;
        for (auto* s : world.FindAll<LoadingScreen>(true)) opens[index].insert(s->SceneToLoad);
        for (auto* l : world.FindAll<LoadSceneOnClick>(true)) opens[index].insert(l->SceneIndex);
    }
    std::set<int> reached{0};
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (int next : opens[at]) {
            ASSERT_GE(next, 0);
            ASSERT_LT(next, static_cast<int>(list.size()))
                << list[static_cast<size_t>(at)].Name << " opens a missing scene";
            if (reached.insert(next).second) todo.push_back(next);
        }
    }
    for (int index = 0; index < static_cast<int>(list.size()); ++index) {
        const std::string& name = list[static_cast<size_t>(index)].Name;
        EXPECT_TRUE(reached.count(index)) << name << " cannot be reached from the splash";
        if (index > MenuIndex) {
            EXPECT_TRUE(opens[index].count(MenuIndex)) << name << " has no way back to the menu";
        }
    }
    EXPECT_EQ(*opens[0].begin(), MenuIndex) << "the splash opens the menu";
    for (const char* test : {"Stations", "Levels"}) {
        EXPECT_EQ(Testing::BuildIndexOf(world, test), -1) << test << " is a test scene: no player should see it";
    }
}

// From the menu into each showcase scene, and back by its button and by the back key.
TEST_F(PlayerFlow, TheMenusButtonsOpenEachSceneAndItsBackButtonAndTheBackKeyReturn) {
    struct Case {
        const char* MenuButton;
        const char* Scene;
    };
    Open("Menu");
    for (const Case c :
         {Case{"RunnerButton", "Runner"}, Case{"PropsButton", "Props"}, Case{"FeedbackButton", "Feedback"}}) {
        SCOPED_TRACE(c.Scene);
        for (const bool byKey : {false, true}) {
            ASSERT_EQ(Active(), MenuIndex);
            Frames(2);
            Press(c.MenuButton);
            ASSERT_EQ(Active(), Testing::BuildIndexOf(world, c.Scene));
            Frames(5);
            if (byKey) {
                PressKey(KeyCode::Escape);
                Frames(1);
            } else {
                Press("BackButton");
            }
            EXPECT_EQ(Active(), MenuIndex) << (byKey ? "back key" : "back button");
        }
    }
    ExpectNoErrors();
}

// The back key pauses the game and then resumes it; the pause panel restarts the level and goes
// to the menu, leaving game time running.
TEST_F(PlayerFlow, ThePausePanelResumesRestartsTheLevelAndGoesToTheMenu) {
    Open("Game");
    Frames(10);
    auto* pause = world.FindFirst<FocusPause>();
    auto* levels = world.FindFirst<LevelManager>();
    ASSERT_TRUE(pause && levels);

    PressKey(KeyCode::Escape);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(pause->IsPaused()) << "one press closes the panel on top, the next one opens it";
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);

    // A tile painted, then the level restarted from the panel: the tile is unpainted again.
    Tile* tile = levels->CurrentLevelObject()->GetComponentInChildren<Tile>();
    ASSERT_NE(tile, nullptr);
    tile->OnTakedResource();
    const int left = levels->CurrentTileCount();
    EXPECT_EQ(left, levels->TotalTileCount() - 1);
    Ref<SceneObject> before(levels->CurrentLevelObject());
    pause->Pause();
    Press("RestartButton");
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(before) << "the level was spawned again";
    EXPECT_EQ(levels->CurrentTileCount(), levels->TotalTileCount());
    EXPECT_EQ(levels->CurrentTileCount(), left + 1);

    pause->Pause();
    Press("MenuButton");
    EXPECT_EQ(Active(), MenuIndex);
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f) << "the menu is not left frozen";
    ExpectNoErrors();
}

// The runner's finish shows its panel: Retry runs the level again, Menu goes to the menu.
TEST_F(PlayerFlow, TheRunnersFinishOffersRetryAndMenu) {
    const int runner = [&] {
        Open("Runner");
        return Active();
    }();
    for (const char* choice : {"RetryButton", "MenuButton"}) {
        SCOPED_TRACE(choice);
        Frames(3);
        auto* level = world.FindFirst<Brindle::Scripts::LevelDesign::RunnerLevel>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->FinishPanel);
        EXPECT_FALSE(level->FinishPanel->ActiveInHierarchy());
        level->Finish();
        EXPECT_TRUE(level->FinishPanel->ActiveInHierarchy());
        Press(choice);
        EXPECT_EQ(Active(), std::string(choice) == "RetryButton" ? runner : MenuIndex);
    }
}

// The bot's thumb from the splash: it waits out the splash, presses Play on the menu and plays.
TEST_F(PlayerFlow, TheBotsThumbPressesPlayOnTheMenuAndPlays) {
    BotThumb thumb(&world);
    Open("Splash");
    world.GetInput().SetSource(&thumb);
    const int game = Testing::BuildIndexOf(world, "Game");
    int frames = 0;
    while (Active() != game && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(Active(), game) << "the bot never left scene " << Active();
    EXPECT_GT(frames, 105) << "the splash waits 1.75 s first";
    Frames(600);
    EXPECT_TRUE(thumb.Bot().Playing());
    world.GetInput().SetSource(nullptr);
}

}  // namespace
