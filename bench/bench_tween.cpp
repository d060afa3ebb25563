// Tween engine throughput and allocations.
//
//   Floats:     100,000 concurrent float tweens (endless restart loops of 0.5..2 s), one 16 ms step
//               per iteration. Goal: <= 8 ns per tween update, 0 allocations per frame.
//   Create:     making 1,000 float tweens into a warm pool (then killing them). Goal: 0 allocations.
//   Transforms: 10,000 world-position tweens on scene objects (endless yoyo), one 16 ms step.
//
// Counters: ns_per_tween (per tween update), allocs_per_frame, allocs_per_creation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// Counting global allocation functions for this program. g++ takes the replaced operator delete
// calling free for a mismatch; here both sides are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace Engine;

namespace {

constexpr float Step = 0.016f;

void BM_FloatTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Engine::World world;
    TweenManager& tweens = TweenManager::Of(world);
    tweens.Reserve(count);
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        const float duration = 0.5f + 1.5f * static_cast<float>(i % 97) / 96.0f;
        tweens.To(values[i], 100.0f, duration).SetLoops(-1);
    }
    tweens.Advance(Step, Step);  // first update reads the start values
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        tweens.Advance(Step, Step);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = g_allocations.load() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] =
        benchmark::Counter(frames * static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_FloatTweens)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Plain float tweens of one second that end and are made again by the game (the pool recycles them).
void BM_FloatTweensRecreated(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Engine::World world;
    TweenManager& tweens = TweenManager::Of(world);
    tweens.Reserve(count);
    std::vector<float> values(count, 0.0f);
    std::vector<Tween> handles(count);
    for (size_t i = 0; i < count; ++i) handles[i] = tweens.To(values[i], 1.0f, 0.25f + 0.01f * static_cast<float>(i % 50));
    uint64_t restarts = 0;
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        tweens.Advance(Step, Step);
        for (size_t i = 0; i < count; ++i) {
            if (!handles[i].IsActive()) {
                values[i] = 0.0f;
                handles[i] = tweens.To(values[i], 1.0f, 0.25f + 0.01f * static_cast<float>(i % 50));
                ++restarts;
            }
        }
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = g_allocations.load() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] =
        benchmark::Counter(frames * static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["restarts_per_frame"] = static_cast<double>(restarts) / frames;
}
BENCHMARK(BM_FloatTweensRecreated)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CreateWarm(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Engine::World world;
    TweenManager& tweens = TweenManager::Of(world);
    std::vector<float> values(count, 0.0f);
    // Warm the pool: make and drop one batch.
    for (size_t i = 0; i < count; ++i) tweens.To(values[i], 1.0f, 1.0f).SetEase(Ease::OutBack).SetDelay(0.1f);
    tweens.KillAll();
    tweens.Advance(0.0f, 0.0f);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = g_allocations.load();
        for (size_t i = 0; i < count; ++i) tweens.To(values[i], 1.0f, 1.0f).SetEase(Ease::OutBack).SetDelay(0.1f);
        allocations += g_allocations.load() - before;
        state.PauseTiming();
        tweens.KillAll();
        tweens.Advance(0.0f, 0.0f);  // returns the slots to the pool
        state.ResumeTiming();
    }
    const double made = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters["allocs_per_creation"] = static_cast<double>(allocations) / made;
    state.counters["ns_per_creation"] = benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateWarm)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TransformTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Engine::World world;
    Scene& scene = world.CreateScene("bench");
    TweenManager& tweens = TweenManager::Of(world);
    tweens.Reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Transform& t = scene.CreateObject("unit").GetTransform();
        t.SetPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
        const float duration = 0.5f + 1.5f * static_cast<float>(i % 89) / 88.0f;
        Tweens::Move(t, t.Position() + Vector3{0, 2, 0}, duration).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Advance(Step, Step);
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        tweens.Advance(Step, Step);
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = g_allocations.load() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] =
        benchmark::Counter(frames * static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
