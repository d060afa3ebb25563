// Frame loop cost: N objects, each with one component whose Update does trivial work, stepped
// through World::Step. Floor: a plain loop of virtual Update calls over the very same components
// (same bytes, same order), so the ratio is the frame loop's own cost per component.
// Goal: within 2x of the floor up to 100k objects, 0 allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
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
    std::vector<Engine::Component*> plain;
    plain.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) plain.push_back(&scene.CreateObject("o").AddComponent<Spinner>());
    // Warm up: starts run, lists settle.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);

    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        split.Measure(state, [&] { world.Step(1.0f / 60.0f); });
        split.MeasureFloor([&] {
            for (Engine::Component* c : plain) c->Update();
        });
        benchmark::ClobberMemory();
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, count, 2.0);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
