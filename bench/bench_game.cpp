// The shipped game scene stepped headless for 10,000 frames at 60 frames per second, with the
// autoplay bot the headless mode uses. Reports microseconds per frame and the allocations of
// steady frames (goal: 0) — every frame after the first 600, once the scene has settled. Every
// allocator is counted; the frame's are the game thread's, and what the stores' writer threads
// allocate meanwhile (the C library's file calls) is reported apart as writer_allocs.
// Floor: one plain pass over every object's transform of the world (reading its world position),
// over the objects there are at that frame, run after each frame. bot_share is the bot's part
// of the frame (goal: under a quarter).
// background:1 is the shipped set-up (the stores write their files from their own threads);
// background:0 writes them on the game thread at the end of each frame that changed a value.
// Either way the files are checked afterwards: they must read back as the stores hold them.
//
// BM_GameScaled runs the shipped level, then the same level with ten times its stations (nine
// shifted copies of every station, tree and tile) and about 700 units on the player's back, and
// reports the second's frame over the first's (goal: within 8x, a frame cost linear in objects
// with the shipped level's constant: the objects grow about 7.5x).
//
// BM_GameDrawCalls draws the same two levels with the game's renderer into an offscreen window
// (SDL's offscreen driver, a software GL) and reports the most draw calls of a frame, the shadow
// map's included (goals: 30 for the shipped level, 60 with ten times the stations). A count, not a
// time: it needs no floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "GameRun.h"
#include "GlRenderer.h"
#include "GlWindow.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

constexpr int Frames = 10000;
constexpr int SettleFrames = 600;
constexpr float FrameDelta = 1.0f / 60.0f;

using Bench::Game;

struct Figures {
    double Work = 0, Floor = 0, BestWork = 1e300, BestFloor = 1e300, Bot = 0;
    long long Allocations = 0;       // the game thread's
    long long OtherAllocations = 0;  // the stores' writer threads', meanwhile
    size_t Objects = 0;
    int Measured = 0;
};

// Steps `frames` frames; the ones from `settle` on are measured.
Figures Run(Game& game, int frames, int settle) {
    Figures f;
    std::vector<const Transform*> transforms;
    for (int i = 0; i < frames; ++i) {
        const bool measured = i >= settle;
        const double botBefore = game.Thumb.Seconds;
        const long long before = BenchAlloc::Count(), ownBefore = BenchAlloc::ThreadCount();
        const double s = Bench::Seconds([&] { game.Play->Step(FrameDelta); });
        if (!measured) continue;
        const long long own = BenchAlloc::ThreadCount() - ownBefore;
        f.Allocations += own;
        f.OtherAllocations += BenchAlloc::Count() - before - own;
        f.Work += s;
        f.BestWork = std::min(f.BestWork, s);
        f.Bot += game.Thumb.Seconds - botBefore;
        transforms.clear();
        game.Play->VisitObjects([&](SceneObject& o) {
            transforms.push_back(&o.GetTransform());
            return true;
        });
        const double floor = Bench::Seconds([&] {
            float sum = 0;
            for (const Transform* t : transforms) sum += t->Position().x;
            benchmark::DoNotOptimize(sum);
        });
        f.Floor += floor;
        f.BestFloor = std::min(f.BestFloor, floor);
        f.Objects = std::max(f.Objects, transforms.size());
        ++f.Measured;
    }
    return f;
}

void BM_GameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LogCapture quiet;
        Game game;
        if (!game.Start(state.range(0) != 0)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        const Figures f = Run(game, Frames, SettleFrames);
        state.SetIterationTime(f.Work);
        state.counters["us_per_frame"] = f.Work / f.Measured * 1e6;
        state.counters["floor_us_per_frame"] = f.Floor / f.Measured * 1e6;
        state.counters["ratio"] = f.BestWork / f.BestFloor;
        state.counters["mean_ratio"] = f.Work / f.Floor;
        state.counters["objects"] = static_cast<double>(f.Objects);
        state.counters["bot_share"] = f.Bot / f.Work;
        state.counters["bot_share_goal"] = 0.25;
        Bench::ReportAllocations(state, f.Allocations, f.Measured, true);
        state.counters["writer_allocs"] = static_cast<double>(f.OtherAllocations) / f.Measured;
        if (!game.Finish()) {
            state.SkipWithError("the stores' files do not read back as the stores hold them");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameHeadless)
    ->ArgName("background")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Nine copies of every station, tree and tile of the current level, side by side with it, and
// about `units` units carried.
bool GrowLevel(World& world, int units, int& carried) {
    LevelManager* levels = world.Registry().First<LevelManager>();
    SceneObject* level = levels ? levels->CurrentLevelObject() : nullptr;
    PlayerCollectable* player = PlayerCollectable::FindPlayer(world);
    if (!level || !player) return false;
    std::vector<SceneObject*> originals;
    for (const auto& child : level->Children()) {
        SceneObject& o = *child;
        if (o.GetComponentInChildren<Giver>() || o.GetComponentInChildren<Taker>() ||
            o.GetComponentInChildren<TreeHealth>() || o.GetComponentInChildren<Tile>()) {
            originals.push_back(&o);
        }
    }
    for (int copy = 1; copy < 10; ++copy) {
        const Vector3 shift{0, 0, -40.0f * static_cast<float>(copy)};
        for (SceneObject* o : originals) {
            const Transform& t = o->GetTransform();
            world.Instantiate(*o, t.Position() + shift, t.Rotation(), &level->GetTransform());
        }
    }
    // Kinds without pile objects are only counted: collect round the kinds until the pile has grown.
    auto count = [](auto& self, const SceneObject& o) -> int {
        int n = 1;
        for (const auto& child : o.Children()) n += self(self, *child);
        return n;
    };
    auto pile = [&] { return count(count, player->Owner()); };
    const int start = pile();
    for (int i = 0; i < units * 10 && pile() - start < units; ++i) {
        player->CollectResource(static_cast<ResourceType>(i % ResourceTypeCount), player->GetTransform().Position());
    }
    carried = pile() - start;
    return true;
}

void BM_GameScaled(benchmark::State& state) {
    constexpr int ScaledFrames = 3000;
    for (auto _ : state) {
        state.PauseTiming();
        LogCapture quiet;
        Game shipped;
        if (!shipped.Start(true)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        const Figures small = Run(shipped, ScaledFrames, SettleFrames);
        shipped.Finish();
        Game grown;
        if (!grown.Start(true)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        Run(grown, 60, 60);  // the level spawns
        int carried = 0;
        if (!GrowLevel(*grown.Play, 700, carried)) {
            state.SkipWithError("no level or player to grow");
            return;
        }
        const Figures large = Run(grown, ScaledFrames, SettleFrames);
        state.SetIterationTime(large.Work);
        const double smallFrame = small.Work / small.Measured, largeFrame = large.Work / large.Measured;
        state.counters["us_per_frame"] = smallFrame * 1e6;
        state.counters["scaled_us_per_frame"] = largeFrame * 1e6;
        state.counters["ratio"] = largeFrame / smallFrame;
        state.counters["ratio_goal"] = 8.0;
        state.counters["objects"] = static_cast<double>(small.Objects);
        state.counters["scaled_objects"] = static_cast<double>(large.Objects);
        state.counters["units"] = carried;
        state.counters["bot_share"] = large.Bot / large.Work;
        state.counters["bot_share_goal"] = 0.25;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameScaled)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The most draw calls of `frames` frames drawn by `renderer`.
int MostDrawCalls(Game& game, Arcade::GlRenderer& renderer, int frames) {
    game.Play->AddSystem(renderer);
    int most = 0;
    for (int i = 0; i < frames; ++i) {
        game.Play->Step(FrameDelta);
        most = std::max(most, renderer.LastDrawCalls());
    }
    game.Play->RemoveSystem(renderer);
    return most;
}

void BM_GameDrawCalls(benchmark::State& state) {
    constexpr int Drawn = 60;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    // Draw calls do not depend on the size: a small picture of the game's shape draws quickly.
    auto window = Arcade::GlWindow::Open({.Size = {270, 480}, .FitToDisplay = false, .VSync = false}, error);
    if (!window) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        LogCapture quiet;
        Arcade::GlRenderer renderer;
        if (!renderer.Initialize(nullptr)) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        renderer.SetViewport(270, 480);
        renderer.SetMultisampling(1);
        Game shipped;
        if (!shipped.Start(true)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        Run(shipped, SettleFrames, SettleFrames);  // the camera in the game view, the level spawned
        const int small = MostDrawCalls(shipped, renderer, Drawn);
        shipped.Finish();
        Game grown;
        if (!grown.Start(true)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        Run(grown, 60, 60);
        int carried = 0;
        if (!GrowLevel(*grown.Play, 700, carried)) {
            state.SkipWithError("no level or player to grow");
            return;
        }
        Run(grown, SettleFrames, SettleFrames);
        const int large = MostDrawCalls(grown, renderer, Drawn);
        state.counters["draw_calls"] = small;
        state.counters["draw_calls_goal"] = 30;
        state.counters["scaled_draw_calls"] = large;
        state.counters["scaled_draw_calls_goal"] = 60;
        state.counters["units"] = carried;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameDrawCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
