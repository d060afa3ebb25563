// The shipped game's level change: the frame in which the level manager goes on to the next level
// (the old level hidden and destroyed, the new one made, woken and bound to its saved progress)
// and the frames after it, while the new level's components start and its meshes reach the GL.
//
// Each iteration plays ordinary frames (the floor: the median ordinary frame of the run), then
// changes the level between two frames and plays on; the work is the slowest frame from the
// change on. ratio = median of those over the median ordinary frame. Goal in the window: 2, so
// that with ordinary frames in the 60 fps budget (16.7 ms) no frame of a level change passes
// 33 ms. BM_LevelChangeWindowed draws as the desktop game does (DrawnGame.h): msaa:1/shadows:0 is
// the frame a hardware GPU would give, where the rasteriser's time is small; msaa:4/shadows:1 the
// default look on the software rasteriser, where its time dominates every frame. Headless the
// ordinary frame is tens of microseconds, so the ratio is reported without a goal, with the
// change frame's time and allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "DrawnGame.h"
#include "GameRun.h"
#include "gameplay/levels/LevelManager.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr int OrdinaryFrames = 30;  // before each change
constexpr int AfterFrames = 10;     // after the change frame
constexpr double WindowGoal = 2.0;  // 33.3 ms over 16.7 ms

// Plays level changes with `frame` as one frame of the game; reports the figures.
template <class Frame>
void PlayChanges(benchmark::State& state, World& world, Frame&& frame, double goal) {
    LevelManager* levels = world.Registry().First<LevelManager>();
    if (!levels || !levels->LevelSpawned()) {
        state.SkipWithError("no level manager with a level");
        return;
    }
    Bench::Split split;
    long long allocations = 0;
    double changeFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < OrdinaryFrames; ++i) split.RecordFloor(Bench::Seconds(frame));
        const int before = levels->CurrentLevel();
        const long long allocBefore = BenchAlloc::ThreadCount();
        const double change = Bench::Seconds([&] {
            levels->NextLevel();
            frame();
        });
        allocations += BenchAlloc::ThreadCount() - allocBefore;
        changeFrames += change;
        double worst = change;
        for (int i = 0; i < AfterFrames; ++i) worst = std::max(worst, Bench::Seconds(frame));
        split.Record(state, worst);
        if (levels->CurrentLevel() == before) {
            state.SkipWithError("the level did not change");
            return;
        }
    }
    split.Report(state, 1.0, goal);
    // The floor has many samples to each of the work's: totals and fastest frames do not compare.
    for (const char* name : {"mean_ratio", "best_ratio", "floor_ns_per_item", "ns_per_item"})
        state.counters.erase(name);
    const auto changes = static_cast<double>(state.iterations());
    state.counters["change_frame_ms"] = changeFrames / changes * 1e3;
    state.counters["ordinary_frame_ms"] = Bench::Split::Median(split.FloorTimes, split.FloorCount) * 1e3;
    Bench::ReportAllocations(state, allocations, changes, false);
}

void BM_LevelChangeWindowed(benchmark::State& state) {
    LogCapture quiet;
    Bench::DrawnGame drawn;
    if (const std::string problem = drawn.Start(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    drawn.Renderer.SetMultisampling(static_cast<int>(state.range(0)));
    drawn.Renderer.Shadows = state.range(1) != 0;
    for (int i = 0; i < 60; ++i) drawn.Frame();  // the level spawns, the bot starts
    PlayChanges(
        state, *drawn.Game.Play, [&] { drawn.Frame(); }, WindowGoal);
}
BENCHMARK(BM_LevelChangeWindowed)
    ->ArgNames({"msaa", "shadows"})
    ->Args({1, 0})
    ->Args({4, 1})
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LevelChangeHeadless(benchmark::State& state) {
    LogCapture quiet;
    Bench::Game game;
    if (!game.Start(true)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) game.Play->Step(FrameDelta);
    PlayChanges(
        state, *game.Play, [&] { game.Play->Step(FrameDelta); }, 0.0);
}
BENCHMARK(BM_LevelChangeHeadless)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
