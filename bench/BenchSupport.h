#pragma once
// Shared by the benchmark programs: a floor to compare against and the counters every benchmark
// reports. This machine's speed swings by 2x, so a figure means something only as a ratio to a
// floor (a plain loop over the same data) run in the same process, interleaved with the work.
//
// Counter names that scripts/bench.sh --check reads:
//   ratio        work time / floor time (median iteration of each)
//   ratio_goal   present when the ratio has a goal: ratio must not exceed it
//   allocs       heap allocations per unit of work (frame, creation...), every allocator counted
//   allocs_goal  present when there is an allocation goal: allocs must not exceed it
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

namespace Bench {

using Clock = std::chrono::steady_clock;

// Seconds that `f` takes, once.
template <class F>
double Seconds(F&& f) {
    const auto begin = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// Accumulates the work's and the floor's time over the iterations of one benchmark. The ratio
// compares the median iteration of each (neither one disturbed iteration nor one that met a
// cache the others did not decides); mean_ratio compares the totals, best_ratio the fastest.
// The samples live in fixed arrays (the last Samples iterations), so measuring allocates nothing.
struct Split {
    static constexpr std::size_t Samples = 4096;
    double Work = 0.0;
    double Floor = 0.0;
    double BestWork = 1e300;
    double BestFloor = 1e300;
    std::array<double, Samples> WorkTimes{};
    std::array<double, Samples> FloorTimes{};
    std::size_t WorkCount = 0;
    std::size_t FloorCount = 0;

    // Runs and times the work; the iteration's time (manual timing) is the work's alone.
    template <class F>
    void Measure(benchmark::State& state, F&& work) {
        Record(state, Seconds(work));
    }
    template <class F>
    void MeasureFloor(F&& floor) {
        RecordFloor(Seconds(floor));
    }
    // The same for a time taken apart (the slowest of several frames, say).
    void Record(benchmark::State& state, double s) {
        Work += s;
        BestWork = s < BestWork ? s : BestWork;
        WorkTimes[WorkCount++ % Samples] = s;
        state.SetIterationTime(s);
    }
    void RecordFloor(double s) {
        Floor += s;
        BestFloor = s < BestFloor ? s : BestFloor;
        FloorTimes[FloorCount++ % Samples] = s;
    }

    // The median of the kept samples (reorders them).
    static double Median(std::array<double, Samples>& times, std::size_t count) {
        const std::size_t n = std::min(count, Samples);
        if (n == 0) return 0.0;
        auto* mid = times.data() + n / 2;
        std::nth_element(times.data(), mid, times.data() + n);
        return *mid;
    }

    // ns per item of the work and of the floor, and their ratio; `goal` > 0 adds the ratio goal.
    void Report(benchmark::State& state, double itemsPerIteration, double goal = 0.0) {
        const double n = static_cast<double>(state.iterations()) * itemsPerIteration;
        if (n <= 0) return;
        state.counters["ns_per_item"] = Work / n * 1e9;
        state.counters["floor_ns_per_item"] = Floor / n * 1e9;
        const double medianFloor = Median(FloorTimes, FloorCount);
        state.counters["ratio"] = medianFloor > 0 ? Median(WorkTimes, WorkCount) / medianFloor : 0.0;
        state.counters["best_ratio"] = BestFloor > 0 && BestFloor < 1e300 ? BestWork / BestFloor : 0.0;
        state.counters["mean_ratio"] = Floor > 0 ? Work / Floor : 0.0;
        if (goal > 0) state.counters["ratio_goal"] = goal;
    }
};

// Allocations per unit; `zeroGoal` claims that there are none.
inline void ReportAllocations(benchmark::State& state, long long allocations, double units, bool zeroGoal) {
    state.counters["allocs"] = units > 0 ? static_cast<double>(allocations) / units : 0.0;
    if (zeroGoal) state.counters["allocs_goal"] = 0.0;
}

}  // namespace Bench
