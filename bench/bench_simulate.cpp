// The balance simulator's recording: the shipped first level played by the bot (no thumb wobble)
// for two minutes of game time while a PlayRecorder follows it, against the same level played by
// the same bot with nobody following (the floor: the plain frames over the same world). The
// ratio is what recording adds to a simulated frame; recorder_allocs, the allocations it adds
// per frame (its series and station lists grow as the level goes; every allocator is counted).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "BenchSupport.h"

#include "gameplay/AllTypes.h"
#include "gameplay/records/PlayRecorder.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "simulate/SimulationRun.h"

namespace {

constexpr int Frames = 120 * 60;

Tools::RunSettings FirstLevel() {
    Tools::RunSettings s;
    s.Assets = std::filesystem::path(ARCADE_SOURCE_DIR) / "assets";
    s.WobbleDegrees = 0.0f;
    return s;
}

// Steps the game `Frames` frames: seconds taken, allocations of this thread meanwhile.
double Play(Tools::SimulatedGame& game, long long& allocations) {
    const long long before = BenchAlloc::ThreadCount();
    const double s = Bench::Seconds([&] {
        for (int i = 0; i < Frames; ++i) game.Step();
    });
    allocations += BenchAlloc::ThreadCount() - before;
    return s;
}

void BM_RecordedFrames(benchmark::State& state) {
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    Engine::LogCapture quiet;
    Bench::Split split;
    long long recorded = 0, plain = 0;
    for (auto _ : state) {
        {
            Tools::SimulatedGame game(FirstLevel(), types);
            if (!game.Problem().empty()) {
                state.SkipWithError(game.Problem().c_str());
                return;
            }
            PlayRecorder recorder(game.GetWorld());
            split.Measure(state, [&] { Play(game, recorded); });
            benchmark::DoNotOptimize(recorder.Levels().size());
        }
        Tools::SimulatedGame floor(FirstLevel(), types);
        split.MeasureFloor([&] { Play(floor, plain); });
    }
    const double frames = static_cast<double>(state.iterations()) * Frames;
    split.Report(state, Frames, 1.10);
    Bench::ReportAllocations(state, recorded, frames, false);
    state.counters["floor_allocs"] = static_cast<double>(plain) / frames;
    state.counters["recorder_allocs"] = static_cast<double>(recorded - plain) / frames;
}
BENCHMARK(BM_RecordedFrames)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
