// The shipped game scene, run headless with a fixed seed and scripted input, ends in exactly the
// same world state (every transform, bit for bit) as the stored golden hash, and as a second run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "support/ShippedScene.h"

using namespace Engine;

namespace {

// Hash of every transform after GoldenFrames frames of the game scene with the input below.
// Update it only for a change that is meant to move things: the game scene's content, the
// scripted input here, or the simulation's rules (physics, movement, tween timing). A change
// that should not move anything (a refactor, a speed-up) must leave it as it is. The failure
// message prints the new value.
constexpr uint64_t GoldenHash = 0xEAC34359D4F909E3ull;
constexpr int GoldenFrames = 300;

uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 0x100000001B3ull;
}

// Runs `frames` frames of a drag that swings round the screen centre and hashes every transform.
uint64_t RunAndHash(int frames) {
    Random::InitState(7);
    TypeRegistry types;
    World world;
    ScriptedInput input;
    world.GetInput().SetSource(&input);
    std::string problem;
    auto loader = Testing::InstallShippedProject(world, types, problem);
    // The game scene by its build-list name, wherever the build list puts it.
    if (!loader || !Testing::LoadShippedScene(world, loader, "Game", problem)) return 0;
    input.PushPointerDown({540, 960});
    input.PushPointerUp({540, 960});
    InputFrame press;
    press.PointerPressed = press.PointerHeld = true;
    press.PointerPosition = {540, 960};
    input.Push(press);
    for (int f = 0; f < frames; ++f) {
        const float a = static_cast<float>(f) * 0.02f;
        InputFrame hold;
        hold.PointerHeld = true;
        hold.PointerPosition = {540 + std::sin(a) * 108, 960 + std::cos(a) * 108};
        input.Push(hold);
    }
    for (int f = 0; f < frames + 3; ++f) world.Step(1.0f / 60.0f);
    uint64_t h = 0xCBF29CE484222325ull;
    world.VisitObjects([&](SceneObject& o) {
        const Vector3 p = o.GetTransform().Position();
        const Quaternion q = o.GetTransform().Rotation();
        const Vector3 s = o.GetTransform().LocalScale();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h = Mix(h, v);
        return true;
    });
    return h;
}

std::string Hex(uint64_t h) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llXull", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace

TEST(Determinism, TheGameSceneEndsOnTheGoldenHash) {
    const uint64_t first = RunAndHash(GoldenFrames);
    ASSERT_NE(first, 0u) << "the game scene did not load";
    EXPECT_EQ(RunAndHash(GoldenFrames), first) << "two runs with the same seed and input differ";
    EXPECT_NE(RunAndHash(GoldenFrames - 100), first) << "the hash sees the world change";
    EXPECT_EQ(first, GoldenHash) << "the world after " << GoldenFrames << " frames hashes to " << Hex(first)
                                 << ", not the stored " << Hex(GoldenHash)
                                 << ". If the change was meant to move things (see the comment on GoldenHash), "
                                    "store the new value: constexpr uint64_t GoldenHash = "
                                 << Hex(first) << ";";
}
