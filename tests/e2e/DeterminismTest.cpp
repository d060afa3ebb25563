// Two headless runs of the shipped game scene with the same seed and the same scripted input end
// in exactly the same world state (every transform, bit for bit).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "support/GameTypes.h"
#include "platform/scene/ProjectFile.h"

using namespace Engine;

namespace {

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
    std::vector<ContentProblem> problems;
    RegisterGameTypes(types);
    auto loader = InstallProject(world, types, std::string(ARCADE_SOURCE_DIR) + "/assets", problems);
    if (!loader || !world.LoadSceneNow(2)) return 0;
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
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h = Mix(h, v);
        return true;
    });
    return h;
}

}  // namespace

TEST(Determinism, SameSeedSceneAndInputGiveTheSameWorld) {
    const uint64_t first = RunAndHash(300);
    ASSERT_NE(first, 0u) << "the game scene did not load";
    EXPECT_EQ(RunAndHash(300), first);
    EXPECT_NE(RunAndHash(200), first) << "the hash sees the world change";
}
