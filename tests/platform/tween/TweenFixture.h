#pragma once
// A headless world with its tween manager and helpers to make transforms and advance time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/Expect.h"
#include "support/TestWorld.h"

namespace TweenTesting {

class TweenFixture : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    std::vector<std::string> calls;

    Engine::TweenManager& Manager() { return Engine::TweenManager::Of(tw.World()); }
    Engine::Transform& MakeTransform(const std::string& name = "t") { return tw.Create(name).GetTransform(); }
    // Frames of `dt` real seconds until `seconds` have passed. The default 1/64 s is exact in
    // binary, so times like 0.25 or 1 land exactly on a frame.
    static constexpr float Frame = 1.0f / 64.0f;
    void Run(float seconds, float dt = Frame) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        tw.Step(frames, dt);
    }
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

using Testing::ExpectNear;

}  // namespace TweenTesting
