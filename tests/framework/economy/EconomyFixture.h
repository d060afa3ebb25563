#pragma once
// A headless world with a save store in a temp folder, and the process-wide balance reset before
// and after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/economy/BalanceManager.h"
#include "platform/core/Log.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace EconomyTesting {

using Brindle::Scripts::Manager::BalanceManager;

// Counts balance notifications by kind.
struct BalanceListener {
    int Animated = 0;
    int Plain = 0;
    double SeenBalance = 0;
    Engine::Connection Connection = BalanceManager::OnBalanceChange.Connect([this](bool animate) {
        (animate ? Animated : Plain)++;
        SeenBalance = BalanceManager::CurrentBalance();
    });
};

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() { BalanceManager::ResetProcessState(); }
    ~EconomyTest() override {
        world.reset();
        BalanceManager::ResetProcessState();
    }

    // A fresh world on the same save file, as after a restart of the game.
    void Restart() {
        world.reset();
        saves.reset();
        BalanceManager::ResetProcessState();
        saves = std::make_unique<Engine::SaveStore>(folder.Path() / "save.json");
        world = MakeWorld();
    }

    Engine::SceneObject& Canvas() {
        if (!_canvas) {
            auto& o = world->Create("HUD");
            o.AddComponent<Engine::RectTransform>();
            o.AddComponent<Engine::Canvas>();
            _canvas = &o;
        }
        return *_canvas.Get();
    }
    Engine::SceneObject& UiObject(const std::string& name) {
        auto& o = Canvas().CreateChild(name);
        o.AddComponent<Engine::RectTransform>();
        return o;
    }

    Testing::TempFolder folder;
    std::unique_ptr<Engine::SaveStore> saves = std::make_unique<Engine::SaveStore>(folder.Path() / "save.json");
    std::unique_ptr<Testing::TestWorld> world = MakeWorld();

private:
    std::unique_ptr<Testing::TestWorld> MakeWorld() {
        auto w = std::make_unique<Testing::TestWorld>();
        w->World().SetSaves(saves.get());
        _canvas.Reset();
        return w;
    }
    Engine::Ref<Engine::SceneObject> _canvas;
};

}  // namespace EconomyTesting
