// Frame loop cost: N objects, each with one component whose Update does trivial work, stepped
// through World::Step. Floor: a plain packed loop of the same work, the way an entity library
// runs an update over packed components: N components of the same type side by side in one
// array, each one's Update called directly (no virtual call), kept from being vectorised.
// Goal: within 1.2x of the floor at 100k objects (2x below, where the frame's fixed costs
// weigh more), 0 allocations per frame. Also reported: virtual_ratio, against a loop of virtual
// Update calls over the same packed components, and inplace_ratio, against that virtual loop
// over the world's own components where they lie. (No entity library is packaged for this
// system to measure beside it, so the plain loop is the floor.)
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

// The plain packed loop: the same Update on each, called directly. One component per step
// (not vectorised: an update is a call per component, as it is for any entity library's).
[[gnu::noinline, gnu::optimize("no-tree-vectorize")]] void UpdatePacked(std::vector<Spinner>& packed) {
    for (Spinner& s : packed) s.Spinner::Update();
}

// One virtual call per component. Kept from being devirtualised (the compiler sees Spinner here
// and would inline its body behind a type check).
[[gnu::noinline, gnu::optimize("no-devirtualize", "no-devirtualize-speculatively")]] void CallAll(
    const std::vector<Engine::Component*>& list) {
    for (Engine::Component* c : list) c->Update();
}

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("bench");
    std::vector<Engine::Component*> inplace;
    inplace.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) inplace.push_back(&scene.CreateObject("o").AddComponent<Spinner>());
    std::vector<Spinner> packed(static_cast<size_t>(count));
    std::vector<Engine::Component*> plain;
    plain.reserve(packed.size());
    for (Spinner& s : packed) plain.push_back(&s);
    double virtualSeconds = 0.0, inplaceSeconds = 0.0;
    // Warm up: starts run, lists settle.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);

    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        split.Measure(state, [&] { world.Step(1.0f / 60.0f); });
        split.MeasureFloor([&] { UpdatePacked(packed); });
        virtualSeconds += Bench::Seconds([&] { CallAll(plain); });
        inplaceSeconds += Bench::Seconds([&] { CallAll(inplace); });
        benchmark::ClobberMemory();
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, count, count >= 100000 ? 1.2 : 2.0);
    state.counters["virtual_ratio"] = virtualSeconds > 0 ? split.Work / virtualSeconds : 0.0;
    state.counters["inplace_ratio"] = inplaceSeconds > 0 ? split.Work / inplaceSeconds : 0.0;
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
