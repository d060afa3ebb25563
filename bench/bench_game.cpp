// The shipped game scene stepped headless for 10,000 frames at 60 frames per second, with the
// autoplay thumb the headless mode uses (a tap, then a drag that swings round the screen centre).
// Reports microseconds per frame and the allocations of steady frames (goal: 0) — every frame
// after the first 600, once the scene has settled. Floor: one plain pass over every object's
// transform of the world (reading its world position), run after each frame.
// background:1 is the shipped set-up (the stores write their files from their own threads);
// background:0 writes them on the game thread at the end of each frame that changed a value.
// Either way the files are checked afterwards: they must read back as the stores hold them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "Autoplay.h"
#include "BenchSupport.h"
#include "GameContent.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/EventSystem.h"

using namespace Engine;

namespace {

constexpr int Frames = 10000;
constexpr int SettleFrames = 600;
constexpr float FrameDelta = 1.0f / 60.0f;

void BM_GameHeadless(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brindle-bench-game";
    std::filesystem::remove_all(data);
    DataFolder::SetOverride(data);
    const std::filesystem::path assets = Arcade::FindAssetsFolder(ARCADE_SOURCE_DIR "/assets", nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        Random::InitState(1);
        LogCapture quiet;
        Arcade::GameContent content;
        auto world = std::make_unique<World>();
        SaveStore saves;
        PreferenceStore preferences;
        saves.SetBackgroundWrites(state.range(0) != 0);
        preferences.SetBackgroundWrites(state.range(0) != 0);
        world->SetSaves(&saves);
        world->SetPreferences(&preferences);
        if (!content.Install(*world, assets, "Game")) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        SceneObject& events = world->CreateObject("EventSystem");
        events.AddComponent<EventSystem>();
        world->KeepAcrossLoads(events);
        Arcade::AutoplayInput thumb;
        world->GetInput().SetSource(&thumb);
        std::vector<const Transform*> transforms;
        world->VisitObjects([&](SceneObject& o) {
            transforms.push_back(&o.GetTransform());
            return true;
        });
        state.ResumeTiming();

        Bench::Split split;
        long long steadyAllocations = 0;
        for (int f = 0; f < Frames; ++f) {
            const long long before = BenchAlloc::Count();
            split.Measure(state, [&] { world->Step(FrameDelta); });
            if (f >= SettleFrames) steadyAllocations += BenchAlloc::Count() - before;
            split.MeasureFloor([&] {
                float sum = 0;
                for (const Transform* t : transforms) sum += t->Position().x;
                benchmark::DoNotOptimize(sum);
            });
        }
        state.SetIterationTime(split.Work);
        state.counters["us_per_frame"] = split.Work / Frames * 1e6;
        state.counters["floor_us_per_frame"] = split.Floor / Frames * 1e6;
        state.counters["ratio"] = split.BestWork / split.BestFloor;
        state.counters["mean_ratio"] = split.Work / split.Floor;
        state.counters["objects"] = static_cast<double>(transforms.size());
        Bench::ReportAllocations(state, steadyAllocations, Frames - SettleFrames, true);
        state.PauseTiming();
        world.reset();
        if (!saves.Flush() || !preferences.Flush() || saves.Values().empty() ||
            SaveStore(saves.File()).Values() != saves.Values() ||
            PreferenceStore(preferences.File()).Values() != preferences.Values()) {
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

}  // namespace

BENCHMARK_MAIN();
