#pragma once
// Headless worlds on the shipped content (assets/ with every type registered and the project's
// build list installed):
//   ShippedScene - a test fixture: one scene of it opened by name, scripted input, a log capture.
//   ShippedGame  - one run of the game with its save and preference stores in a data folder; a
//                  second run over the same folder is what a restart of the game finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ProjectFile.h"

namespace Testing {

// Index in the world's build list of the scene named `name`, or -1.
inline int BuildIndexOf(const Engine::World& world, const std::string& name) {
    const auto& list = world.BuildList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

// Registers every type into `types` and installs the shipped build list in `world`; null, with
// the first problem in `problem`, when the project cannot be read.
inline std::shared_ptr<Engine::SceneLoader> InstallShippedProject(Engine::World& world, Engine::TypeRegistry& types,
                                                                  std::string& problem) {
    RegisterAllTypes(types);
    std::vector<Engine::ContentProblem> problems;
    auto loader = Engine::InstallProject(world, types, std::string(ARCADE_SOURCE_DIR) + "/assets", problems);
    if (!loader) problem = problems.empty() ? "the project could not be installed" : problems.front().ToString();
    return loader;
}

// Index of the scene named `name`: from the build list, else scenes/<name>.scene.json appended
// to it (the test scenes no player sees stay out of the shipped list); -1 when neither exists.
inline int ShippedSceneIndex(Engine::World& world, const std::shared_ptr<Engine::SceneLoader>& loader,
                             const std::string& name) {
    if (const int index = BuildIndexOf(world, name); index >= 0) return index;
    const std::string path = "scenes/" + name + ".scene.json";
    if (!loader || !std::filesystem::exists(std::filesystem::path(ARCADE_SOURCE_DIR) / "assets" / path)) return -1;
    std::vector<Engine::SceneBuildEntry> list = world.BuildList();
    for (auto& entry : Engine::MakeBuildList(Engine::Project{{{name, path}}}, loader)) list.push_back(std::move(entry));
    world.SetBuildList(std::move(list));
    return static_cast<int>(world.BuildList().size()) - 1;
}

// Loads the scene of that name at once (see ShippedSceneIndex); false, with the reason in `problem`.
inline bool LoadShippedScene(Engine::World& world, const std::shared_ptr<Engine::SceneLoader>& loader,
                             const std::string& name, std::string& problem) {
    const int index = ShippedSceneIndex(world, loader, name);
    if (index < 0) {
        problem = "neither the build list nor scenes/ has a " + name + " scene";
        return false;
    }
    if (!world.LoadSceneNow(index)) {
        problem = "the " + name + " scene did not load";
        return false;
    }
    return true;
}

class ShippedScene : public ::testing::Test {
protected:
    Engine::TypeRegistry types;  // outlives the world
    Engine::World world;
    Engine::ScriptedInput input;
    std::shared_ptr<Engine::SceneLoader> loader;
    Engine::LogCapture log;

    // Opens the scene of that name (a failed assertion when it is missing).
    void Open(const std::string& name) {
        world.GetInput().SetSource(&input);
        std::string problem;
        loader = InstallShippedProject(world, types, problem);
        ASSERT_TRUE(loader) << problem;
        ASSERT_TRUE(LoadShippedScene(world, loader, name, problem)) << problem;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) world.Step(1.0f / 60.0f);
    }
    // No error was logged since the world was made.
    void ExpectNoErrors() const {
        for (const Engine::LogLine& line : log.Lines()) EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Message;
    }
};

class ShippedGame {
public:
    // The stores live in "save.json" and "prefs.json" of `dataFolder`; no scene is open yet.
    explicit ShippedGame(const std::filesystem::path& dataFolder)
        : saves(dataFolder / "save.json"), prefs(dataFolder / "prefs.json"), world(std::make_unique<Engine::World>()) {
        world->SetSaves(&saves);
        world->SetPreferences(&prefs);
        loader = InstallShippedProject(*world, types, problem);
        ok = loader != nullptr;
    }
    virtual ~ShippedGame() { Close(); }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // Loads the scene of that name and runs `settleFrames` frames. Clears `ok`
    // (the reason in `problem`) when it cannot.
    bool Open(const std::string& scene, int settleFrames = 0) {
        ok = ok && LoadShippedScene(*world, loader, scene, problem);
        if (ok) Frames(settleFrames);
        return ok;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
    }
    // Ends the run as quitting the game does: the scenes go first (components save as they go),
    // then the stores write their files. Runs once; the destructor calls it.
    void Close() {
        if (!world) return;
        world.reset();
        saves.Flush();
        prefs.Flush();
    }

    Engine::TypeRegistry types;  // outlives the world
    Engine::SaveStore saves;
    Engine::PreferenceStore prefs;
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<Engine::SceneLoader> loader;
    bool ok = false;
    std::string problem;
};

}  // namespace Testing
