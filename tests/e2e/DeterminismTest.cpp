// The shipped game scene, run headless with a fixed seed and scripted input, ends in exactly the
// same simulation state (every non-UI object's placement and active flag, and every stored value,
// bit for bit) as the stored golden hash, and as a second run. The heads-up display is left out:
// a change to how it looks moves nothing of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/economy/BalanceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/RectTransform.h"
#include "support/ShippedScene.h"

using namespace Engine;

namespace {

// Hash of the simulation after GoldenFrames frames of the game scene with the input below.
// Update it only for a change that is meant to move things: the game scene's content, the
// scripted input here, or the simulation's rules (physics, movement, tween timing). A change
// that should not move anything (a refactor, a speed-up) must leave it as it is. The failure
// message prints the new value.
constexpr uint64_t GoldenHash = 0xBA01BC4AD8FA20D6ull;
constexpr int GoldenFrames = 300;

uint64_t MixBits(uint64_t h, uint64_t bits) { return (h ^ bits) * 0x100000001B3ull; }

uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return MixBits(h, bits);
}

uint64_t Mix(uint64_t h, std::string_view text) {
    for (char c : text) h = MixBits(h, static_cast<unsigned char>(c));
    return MixBits(h, text.size());
}

// Every stored value, by key, with its kind.
uint64_t Mix(uint64_t h, const StoredValues& values) {
    for (const auto& [key, value] : values) {
        h = MixBits(Mix(h, std::string_view(key.data(), key.size())), value.index());
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    h = Mix(h, std::string_view(v));
                } else if constexpr (std::is_same_v<T, float>) {
                    h = Mix(h, v);
                } else if constexpr (std::is_same_v<T, double>) {
                    uint64_t bits;
                    std::memcpy(&bits, &v, sizeof bits);
                    h = MixBits(h, bits);
                } else {
                    h = MixBits(h, static_cast<uint64_t>(v));
                }
            },
            value);
    }
    return h;
}

// Runs `frames` frames of a drag that swings round the screen centre and hashes every transform.
uint64_t RunAndHash(int frames) {
    // The money balance lives for the whole process (see BalanceManager): a game played earlier in
    // this process (another test, when they share one) must not carry its money into this run.
    Brindle::Scripts::Manager::BalanceManager::ResetProcessState();
    Random::InitState(7);
    TypeRegistry types;
    SaveStore saves{std::filesystem::path{}};  // in memory, from empty
    PreferenceStore preferences{std::filesystem::path{}};
    World world;
    world.SetSaves(&saves);
    world.SetPreferences(&preferences);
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
        if (o.GetComponent<RectTransform>()) return true;  // the UI: not the simulation
        const Vector3 p = o.GetTransform().Position();
        const Quaternion q = o.GetTransform().Rotation();
        const Vector3 s = o.GetTransform().LocalScale();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h = Mix(h, v);
        h = MixBits(h, o.ActiveSelf() ? 1u : 0u);
        return true;
    });
    h = Mix(h, saves.Values());
    return Mix(h, preferences.Values());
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
