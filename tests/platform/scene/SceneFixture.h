/*
 * Gives each scene test a world, a type registry and a loader that work on files the test writes
 * itself. Paths passed to Write and to the loader are relative to the same temporary folder. After
 * a failed load, ProblemText turns the loader's problems into one line each for the test's
 * message.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "SceneTestTypes.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace SceneTest {

// A world with a loader over a temporary assets folder and the test types registered.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() { RegisterTestTypes(types); }

    void Write(const std::string& rel, const std::string& text) { WriteText(folder.Path() / rel, text); }
    Engine::Scene& NewScene(const std::string& name = "Test") { return world.CreateScene(name); }
    std::string ProblemText() const {
        std::string out;
        for (const auto& p : loader.Problems()) out += p.ToString() + "\n";
        return out;
    }
    Engine::SceneObject* Root(Engine::Scene& scene, const std::string& name) {
        for (const auto& r : scene.Roots()) {
            if (r->Name == name) return r.get();
        }
        return nullptr;
    }

    Testing::TempFolder folder;
    Engine::TypeRegistry types;
    Engine::World world;
    // Must stay below folder, types and world, because its initializer uses them.
    Engine::SceneLoader loader{world, types, folder.Path()};
};

}  // namespace SceneTest
