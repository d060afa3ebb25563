// The project build list: scene files by index, broken entries reported.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/ProjectFile.h"

using namespace Engine;
using namespace SceneTest;

namespace {

// The order of the entries in project.json gives each scene its build index: Splash 0, Broken 1,
// Game 2. Broken names a component type that is not registered, so the list installs with it in
// place and the fault shows when index 1 is loaded.
class Project : public SceneFixture {
protected:
    void SetUp() override {
        Write("project.json", R"({"scenes": [
            {"name": "Splash", "path": "scenes/Splash.scene.json"},
            {"name": "Broken", "path": "scenes/Broken.scene.json"},
            {"name": "Game", "path": "scenes/Game.scene.json"}]})");
        Write("scenes/Splash.scene.json", R"({"objects": [{"name": "Logo"}]})");
        Write("scenes/Broken.scene.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        Write("scenes/Game.scene.json", R"({"objects": [{"name": "Player", "components": [{"type": "Finder"}]},
                                                        {"name": "Goal", "components": [{"type": "Target"}]}]})");
    }
};

TEST_F(Project, BuildListLoadsSceneFilesByIndex) {
    std::vector<ContentProblem> problems;
    auto installed = InstallProject(world, types, folder.Path(), problems);
    ASSERT_NE(installed, nullptr);
    ASSERT_EQ(world.BuildList().size(), 3u);
    EXPECT_EQ(world.BuildList()[2].Name, "Game");

    // Index 2 goes first so that a scene is active when the broken one is loaded below.
    ASSERT_TRUE(world.LoadSceneNow(2));
    Scene* game = world.ActiveScene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->BuildIndex(), 2);
    ASSERT_EQ(game->RootCount(), 2u);
    EXPECT_TRUE(game->Roots()[0]->GetComponent<Finder>()->FoundAtAwake);

    // A broken scene logs its problems and leaves nothing loaded.
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow(1));
    EXPECT_TRUE(log.Contains("scenes/Broken.scene.json: objects[0].components[0].type: unknown component type"));
    // Game was active before the failed load, so null here means the world did not fall back to
    // it.
    EXPECT_EQ(world.ActiveScene(), nullptr);

    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_EQ(world.ActiveScene()->Roots()[0]->Name, "Logo");
}

TEST_F(Project, BrokenProjectFileIsReported) {
    // One problem per entry: the first climbs out of the folder and is reported at its path field,
    // the second lacks a name and has a number as path, yet is reported once, at the entry itself.
    Write("project.json", R"({"scenes": [{"name": "A", "path": "../outside.json"}, {"path": 3}]})");
    std::vector<ContentProblem> problems;
    EXPECT_EQ(InstallProject(world, types, folder.Path(), problems), nullptr);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Path, "scenes[0].path");
    EXPECT_NE(problems[0].Reason.find("leaves the assets folder"), std::string::npos);
    EXPECT_EQ(problems[1].Path, "scenes[1]");
}

TEST(ShippedProject, ListsSplashFirstAndGameThird) {
    std::vector<ContentProblem> problems;
    auto project = ReadProject(std::filesystem::path(ARCADE_SOURCE_DIR) / "assets/project.json", problems);
    ASSERT_TRUE(project.has_value());
    // A minimum, so scenes can be added after the third without breaking this test.
    ASSERT_GE(project->Scenes.size(), 3u);
    EXPECT_EQ(project->Scenes[0].Name, "Splash");
    EXPECT_EQ(project->Scenes[2].Name, "Game");
}

}  // namespace
