// The shipped game drawn as the desktop game draws it: the scene renderer and the UI drawer on a
// GL context of SDL's offscreen driver (Mesa's software rasteriser here), the autoplay bot
// playing, 540 x 960 pixels, the default look (4x multisampling, shadows).
//
// BM_WindowFrameAllocations: allocations per steady frame (after the first 300), sorted by
// where they come from (AllocationSites.h): allocs are ours (goal: 0), platform_allocs the GL
// driver's and the window system's on the frame's thread, other_thread_allocs what the
// driver's rasteriser threads and the stores' writer threads allocate meanwhile.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "AllocationSites.h"
#include "BenchSupport.h"
#include "GameRun.h"
#include "GlApi.h"
#include "GlRenderer.h"
#include "GlWindow.h"
#include "UiDrawer.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace {

constexpr float FrameDelta = 1.0f / 60.0f;
constexpr int Width = 540, Height = 960;
constexpr int SettleFrames = 300;

// A window on the offscreen driver with the game's renderer and UI drawer hooked into a game.
struct DrawnGame {
    std::unique_ptr<Arcade::GlWindow> Window;
    Arcade::UiDrawer Ui;
    Arcade::GlRenderer Renderer;
    Bench::Game Game;
    bool Hooked = false;

    // Empty when it all started, else what did not.
    std::string Start() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        Window = Arcade::GlWindow::Open({.Size = {Width, Height}, .FitToDisplay = false, .VSync = false}, error);
        if (!Window) return "no GL window: " + error;
        Ui.Initialize(Window->Window(), Window->Context());
        if (!Renderer.Initialize(&Ui)) return "the renderer did not start";
        Renderer.SetViewport(Width, Height);
        if (!Game.Start(true)) return "the game scene did not load";
        Game.Play->GetInput().SetScreenSize({static_cast<float>(Width), static_cast<float>(Height)});
        Game.Play->AddSystem(Renderer);
        Hooked = true;
        return {};
    }
    // One frame as the front end runs it: the step (which draws), the swap, waiting for the GL.
    void Frame() {
        Game.Play->Step(FrameDelta);
        Window->Swap();
        glFinish();
    }
    ~DrawnGame() {
        if (Hooked) Game.Play->RemoveSystem(Renderer);
        Game.Play.reset();  // the world's textures go while the context lives
        Ui.Shutdown();
    }
};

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

}  // namespace

BENCHMARK_MAIN();
