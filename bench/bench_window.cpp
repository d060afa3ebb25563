// The shipped game drawn as the desktop game draws it: the scene renderer and the UI drawer on a
// GL context of SDL's offscreen driver (Mesa's software rasteriser here), the autoplay bot
// playing, 540 x 960 pixels, the default look (4x multisampling, shadows).
//
// BM_WindowFrameAllocations: allocations per steady frame (after the first 600), sorted by
// where they come from (AllocationSites.h): allocs are ours (goal: 0), platform_allocs the GL
// driver's and the window system's on the frame's thread, other_thread_allocs what the
// driver's rasteriser threads and the stores' writer threads allocate meanwhile.
//
// BM_RendererSubmission and BM_UiDrawerSubmission: what each drawer costs to hand one frame to GL
// (a settled frame, drawn again and again), against a floor of the same GL calls issued from a
// prepared list: for the 3D renderer, the calls it issued for that frame, recorded (GlCallTape);
// for the UI drawer, the frame's finished draw lists handed to the UI library's GL backend. The
// GL work is waited for outside the timing, so both measure submission. ns_per_item is per draw
// call (3D) or per draw command (UI); allocs counts every allocation of the work, the driver's
// included (ours are BM_WindowFrameAllocations' to count).
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <string>

#include "AllocationCounter.h"
#include "AllocationSites.h"
#include "BenchSupport.h"
#include "DrawnGame.h"
#include "GlApi.h"
#include "GlCallTape.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace {

constexpr int SettleFrames = 600;
// The submission benchmarks draw one frame again and again: the scene need only be in play, with
// the drawers' buffers grown.
constexpr int WarmFrames = 120;
// Submission against its floor of the same GL calls. The 3D renderer adds collecting, culling,
// sorting and state choice (measured 1.0-1.1); the UI drawer adds the UI library's frame, our
// walk of the canvases, text layout and the draw lists' building (measured 1.5).
constexpr double RendererGoal = 1.3;
constexpr double UiDrawerGoal = 2.0;

using Bench::DrawnGame;

void BM_WindowFrameAllocations(benchmark::State& state) {
    LogCapture quiet;
    DrawnGame drawn;
    if (const std::string problem = drawn.Start(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (int i = 0; i < SettleFrames; ++i) drawn.Frame();
    BenchAlloc::StartSortingSites();
    const BenchAlloc::SiteCounts before = BenchAlloc::ThreadSites();
    const long long allBefore = BenchAlloc::Count(), threadBefore = BenchAlloc::ThreadCount();
    for (auto _ : state) drawn.Frame();
    const long long all = BenchAlloc::Count() - allBefore, thread = BenchAlloc::ThreadCount() - threadBefore;
    BenchAlloc::StopSortingSites();
    const BenchAlloc::SiteCounts after = BenchAlloc::ThreadSites();
    const auto frames = static_cast<double>(state.iterations());
    Bench::ReportAllocations(state, after.Ours - before.Ours, frames, true);
    state.counters["platform_allocs"] = static_cast<double>(after.Platform - before.Platform) / frames;
    state.counters["other_thread_allocs"] = static_cast<double>(all - thread) / frames;
}
BENCHMARK(BM_WindowFrameAllocations)->Iterations(120)->Unit(benchmark::kMillisecond);

// Interleaves the work and its floor, the GL waited for after each outside the timing; returns
// the work's allocations (every one, the driver's included).
template <class Work, class Floor>
long long MeasureSubmissions(benchmark::State& state, Bench::Split& split, Work&& work, Floor&& floor) {
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = BenchAlloc::ThreadCount();
        split.Measure(state, work);
        allocations += BenchAlloc::ThreadCount() - before;
        glFinish();
        split.MeasureFloor(floor);
        glFinish();
    }
    return allocations;
}

void BM_RendererSubmission(benchmark::State& state) {
    LogCapture quiet;
    DrawnGame drawn;
    if (const std::string problem = drawn.Start(false); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    // The multisampled scene's resolve and the shadow map's use wait for the rasteriser inside
    // the draw on a software GL: without them the figure is the submission.
    drawn.Renderer.SetMultisampling(static_cast<int>(state.range(0)));
    drawn.Renderer.Shadows = state.range(1) != 0;
    for (int i = 0; i < WarmFrames; ++i) drawn.Frame();
    World& world = *drawn.Game.Play;
    Bench::GlCallTape tape;
    tape.Start();
    drawn.Renderer.Draw(world);
    tape.Stop();
    glFinish();
    const int drawCalls = drawn.Renderer.LastDrawCalls();
    Bench::Split split;
    const long long allocations = MeasureSubmissions(
        state, split, [&] { drawn.Renderer.Draw(world); }, [&] { tape.Replay(); });
    split.Report(state, drawCalls, RendererGoal);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), false);
    state.counters["draw_calls"] = drawCalls;
    state.counters["gl_calls"] = static_cast<double>(tape.Size());
    state.counters["recorded_draws"] =
        static_cast<double>(tape.Count("glDrawElements") + tape.Count("glDrawElementsInstanced"));
}
BENCHMARK(BM_RendererSubmission)
    ->ArgNames({"msaa", "shadows"})
    ->Args({1, 0})
    ->Args({4, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UiDrawerSubmission(benchmark::State& state) {
    LogCapture quiet;
    DrawnGame drawn;
    if (const std::string problem = drawn.Start(false); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    World& world = *drawn.Game.Play;
    for (int i = 0; i < WarmFrames; ++i) {
        drawn.Frame();
        drawn.Ui.Draw(world);
    }
    // The frame's draw lists, kept apart from the UI library's (which the next frame rewrites).
    ImDrawData prepared = *ImGui::GetDrawData();
    std::vector<ImDrawList*> lists;
    int commands = 0;
    for (int i = 0; i < prepared.CmdListsCount; ++i) {
        lists.push_back(prepared.CmdLists[i]->CloneOutput());
        commands += lists.back()->CmdBuffer.Size;
    }
    prepared.CmdLists = lists.data();
    glFinish();
    Bench::Split split;
    const long long allocations = MeasureSubmissions(
        state, split, [&] { drawn.Ui.Draw(world); }, [&] { ImGui_ImplOpenGL3_RenderDrawData(&prepared); });
    for (ImDrawList* list : lists) IM_DELETE(list);
    split.Report(state, commands, UiDrawerGoal);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), false);
    state.counters["draw_commands"] = commands;
    state.counters["vertices"] = prepared.TotalVtxCount;
}
BENCHMARK(BM_UiDrawerSubmission)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
