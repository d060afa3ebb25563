// Frame loop cost: N objects, each with one component whose Update does trivial work.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/World.h"

namespace {

struct Spinner : Engine::Component {
    float Angle = 0.0f;
    void Update() override { Angle += 1.0f; }
};

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("bench");
    for (int i = 0; i < count; ++i) scene.CreateObject("o").AddComponent<Spinner>();
    // Warm up: starts run, lists settle.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);

    const long long before = BenchAlloc::Count();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = BenchAlloc::Count() - before;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(frames * count);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
