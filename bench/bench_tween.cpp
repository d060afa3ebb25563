// Tween engine throughput and allocations.
//
//   Floats:     100,000 concurrent float tweens (endless restart loops of 0.5..2 s), one 16 ms step
//               per iteration. Goal: <= 8 ns per tween update, 0 allocations per frame.
//   Create:     making 1,000 float tweens into a warm pool (then killing them). Goal: 0 allocations.
//   Transforms: 10,000 world-position tweens on scene objects (endless yoyo), one 16 ms step.
//
//   Eases:      every ease at 10k and 100k endless float tweens, against a plain loop (BM_Ease).
//
// Counters: ns_per_tween (per tween update), allocs (per frame or creation), ratio to the floor.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/detail/EaseMath.h"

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
    const uint64_t before = static_cast<uint64_t>(BenchAlloc::Count());
    for (auto _ : state) {
        tweens.Advance(Step, Step);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = static_cast<uint64_t>(BenchAlloc::Count()) - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = benchmark::Counter(frames * static_cast<double>(count),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Bench::ReportAllocations(state, static_cast<long long>(allocations), frames, true);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_FloatTweens)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Plain float tweens of a quarter to three quarters of a second that end and are made again by the
// game (the pool recycles them). Timed: the making alone (the advancing runs outside the clock).
void BM_FloatTweensRecreated(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Engine::World world;
    TweenManager& tweens = TweenManager::Of(world);
    tweens.Reserve(count);
    std::vector<float> values(count, 0.0f);
    std::vector<Tween> handles(count);
    auto duration = [](size_t i) { return 0.25f + 0.01f * static_cast<float>(i % 50); };
    for (size_t i = 0; i < count; ++i) handles[i] = tweens.To(values[i], 1.0f, duration(i));
    std::vector<size_t> ended;
    ended.reserve(count);
    uint64_t restarts = 0;
    double making = 0.0;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        tweens.Advance(Step, Step);
        ended.clear();
        for (size_t i = 0; i < count; ++i) {
            if (!handles[i].IsActive()) ended.push_back(i);
        }
        const double s = Bench::Seconds([&] {
            for (const size_t i : ended) {
                values[i] = 0.0f;
                handles[i] = tweens.To(values[i], 1.0f, duration(i));
            }
        });
        making += s;
        restarts += ended.size();
        state.SetIterationTime(s);
        benchmark::ClobberMemory();
    }
    const long long allocations = BenchAlloc::Count() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_creation"] = restarts ? making / static_cast<double>(restarts) * 1e9 : 0.0;
    state.counters["restarts_per_frame"] = static_cast<double>(restarts) / frames;
    Bench::ReportAllocations(state, allocations, frames, true);
}
BENCHMARK(BM_FloatTweensRecreated)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every ease on `count` endless float tweens, one 16 ms step per iteration. Floor: a plain loop over
// records of the same size doing the same work per tween (advance, wrap, the ease's formula inline,
// write the value). Goal: within 1.5x of the floor at 10k and 100k, 0 allocations per frame.
struct alignas(64) FloorTween {
    double Position = 0.0;
    float Duration = 1.0f;
    float From = 0.0f;
    float To = 100.0f;
    float* Target = nullptr;
};
static_assert(sizeof(FloorTween) == sizeof(detail::TweenHot));

template <Ease E>
[[gnu::noinline]] void FloorPass(std::vector<FloorTween>& floor, float step) {
    for (FloorTween& f : floor) {
        double position = f.Position + step;
        if (position >= f.Duration) position = std::fmod(position, static_cast<double>(f.Duration));
        f.Position = position;
        const float e = detail::EaseValue(E, static_cast<float>(position) / f.Duration);
        *f.Target = f.From + (f.To - f.From) * e;
    }
}

template <int... I>
constexpr auto MakeFloorTable(std::integer_sequence<int, I...>) {
    return std::array<void (*)(std::vector<FloorTween>&, float), sizeof...(I)>{&FloorPass<static_cast<Ease>(I)>...};
}
constexpr auto FloorPasses = MakeFloorTable(std::make_integer_sequence<int, EaseCount>{});

void BM_Ease(benchmark::State& state) {
    const auto ease = static_cast<Ease>(state.range(0));
    const auto count = static_cast<size_t>(state.range(1));
    state.SetLabel(std::string(Eases::Name(ease)));
    Engine::World world;
    TweenManager& tweens = TweenManager::Of(world);
    tweens.Reserve(count);
    std::vector<float> values(count, 0.0f), floorValues(count, 0.0f);
    std::vector<FloorTween> floor(count);
    for (size_t i = 0; i < count; ++i) {
        const float duration = 0.5f + 1.5f * static_cast<float>(i % 97) / 96.0f;
        tweens.To(values[i], 100.0f, duration).SetEase(ease).SetLoops(-1);
        floor[i].Duration = duration;
        floor[i].Target = &floorValues[i];
    }
    tweens.Advance(Step, Step);  // first update reads the start values
    const auto floorPass = FloorPasses[static_cast<size_t>(ease)];
    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        split.Measure(state, [&] { tweens.Advance(Step, Step); });
        split.MeasureFloor([&] { floorPass(floor, Step); });
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(floorValues.data());
        benchmark::ClobberMemory();
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, static_cast<double>(count), 1.5);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
void EaseArgs(benchmark::internal::Benchmark* b) {
    for (const int count : {10000, 100000}) {
        for (int e = static_cast<int>(Ease::Linear); e < EaseCount; ++e) b->Args({e, count});
    }
}
BENCHMARK(BM_Ease)->Apply(EaseArgs)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
        const uint64_t before = static_cast<uint64_t>(BenchAlloc::Count());
        for (size_t i = 0; i < count; ++i) tweens.To(values[i], 1.0f, 1.0f).SetEase(Ease::OutBack).SetDelay(0.1f);
        allocations += static_cast<uint64_t>(BenchAlloc::Count()) - before;
        state.PauseTiming();
        tweens.KillAll();
        tweens.Advance(0.0f, 0.0f);  // returns the slots to the pool
        state.ResumeTiming();
    }
    const double made = static_cast<double>(state.iterations()) * static_cast<double>(count);
    Bench::ReportAllocations(state, static_cast<long long>(allocations), made, true);
    state.counters["ns_per_creation"] =
        benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
        Tweens::Move(t, t.Position() + Vector3{0, 2, 0}, duration)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Advance(Step, Step);
    const uint64_t before = static_cast<uint64_t>(BenchAlloc::Count());
    for (auto _ : state) {
        tweens.Advance(Step, Step);
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = static_cast<uint64_t>(BenchAlloc::Count()) - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = benchmark::Counter(frames * static_cast<double>(count),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Bench::ReportAllocations(state, static_cast<long long>(allocations), frames, true);
}
BENCHMARK(BM_TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
