#pragma once
// A headless world on the shipped content: every type registered, the project's build list
// installed, one scene of it opened by name, scripted input, and a capture of the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ProjectFile.h"
#include "support/GameTypes.h"

namespace Testing {

class ShippedScene : public ::testing::Test {
protected:
    Engine::TypeRegistry types;  // outlives the world
    Engine::World world;
    Engine::ScriptedInput input;
    std::shared_ptr<Engine::SceneLoader> loader;
    Engine::LogCapture log;

    // Opens the build list's scene of that name (a failed assertion when it is missing).
    void Open(const std::string& name) {
        RegisterGameTypes(types);
        world.GetInput().SetSource(&input);
        std::vector<Engine::ContentProblem> problems;
        loader = Engine::InstallProject(world, types, std::string(ARCADE_SOURCE_DIR) + "/assets", problems);
        ASSERT_TRUE(loader) << (problems.empty() ? "" : problems.front().ToString());
        int index = -1;
        for (size_t i = 0; i < world.BuildList().size(); ++i) {
            if (world.BuildList()[i].Name == name) index = static_cast<int>(i);
        }
        ASSERT_GE(index, 0) << "the build list has no " << name << " scene";
        ASSERT_TRUE(world.LoadSceneNow(index));
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) world.Step(1.0f / 60.0f);
    }
    // No error was logged since the world was made.
    void ExpectNoErrors() const {
        for (const Engine::LogLine& line : log.Lines()) EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Message;
    }
};

}  // namespace Testing
