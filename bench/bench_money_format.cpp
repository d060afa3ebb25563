// The money formatter per call, against a floor in the same process.
//
//   MoneyFormat/DefaultWithoutIcon: the text of every money counter ("1.5K"), over 4,096 amounts
//   from 0 to 1e308 (whole, fractional, scientific, negative). Goal: at most 4x the floor, no
//   allocation (the texts fit the string's own buffer).
//   MoneyFormat/GetNumberDetails: number and scale apart. Goal: at most 4x, no allocation.
//   MoneyFormat/Default: behind the "<sprite=0>" icon tag; the longer text may take one allocation.
//
// Floor: a plain loop over the same amounts writing each one's 15-digit general text with
// std::to_chars into a stack buffer, the conversion any formatter has to do. Both loops run in
// every iteration, one after the other, so the ratio holds while the machine's speed swings.
//
// Counters: ns_per_call, floor_ns_per_call, ratio (= ns_per_call / floor_ns_per_call) with
// ratio_goal, allocs (per call, every allocator counted: malloc itself is replaced) with allocs_goal.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "framework/economy/MoneyFormat.h"

// Every allocator counted (malloc included), shared with the other benchmark programs.
#include "AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Amounts an idle game shows: every order of magnitude up to the largest double, with fractions,
// a few below one, and some spending (negative).
const std::vector<double>& Amounts() {
    static const std::vector<double> amounts = [] {
        std::vector<double> a;
        a.reserve(4096);
        uint64_t state = 0x9E3779B97F4A7C15ull;
        for (size_t i = 0; i < 4096; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
            double v = std::pow(10.0, unit * 308.0);
            if (i % 7 == 0) v = std::floor(v);
            if (i % 11 == 0) v = unit * 1000.0;
            if (i % 13 == 0) v = -v;
            a.push_back(v);
        }
        return a;
    }();
    return amounts;
}

// The floor: each amount's general text into a stack buffer.
size_t Floor(const std::vector<double>& amounts) {
    size_t total = 0;
    char buf[40];
    for (double v : amounts) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
        total += static_cast<size_t>(r.ptr - buf) + static_cast<unsigned char>(buf[0]);
    }
    return total;
}

template <class Format>
void Run(benchmark::State& state, Format format, double allocsGoal) {
    const std::vector<double>& amounts = Amounts();
    format(amounts.front());  // first use fills the scale table
    double formatSeconds = 0;
    double floorSeconds = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long long a0 = BenchAlloc::Count();
        for (double v : amounts) format(v);
        allocations += BenchAlloc::Count() - a0;
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Floor(amounts));
        const auto t2 = Clock::now();
        const double f = std::chrono::duration<double>(t1 - t0).count();
        formatSeconds += f;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(f);
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(amounts.size());
    state.counters["ns_per_call"] = formatSeconds * 1e9 / calls;
    state.counters["floor_ns_per_call"] = floorSeconds * 1e9 / calls;
    state.counters["ratio"] = floorSeconds > 0 ? formatSeconds / floorSeconds : 0;
    state.counters["ratio_goal"] = 4.0;
    state.counters["allocs"] = static_cast<double>(allocations) / calls;
    state.counters["allocs_goal"] = allocsGoal;
}

void BM_DefaultWithoutIcon(benchmark::State& state) {
    Run(
        state, [](double v) { benchmark::DoNotOptimize(MoneyFormat::DefaultWithoutIcon(v)); }, 0.0);
}
void BM_GetNumberDetails(benchmark::State& state) {
    Run(
        state, [](double v) { benchmark::DoNotOptimize(MoneyFormat::GetNumberDetails(v)); }, 0.0);
}
void BM_Default(benchmark::State& state) {
    Run(
        state, [](double v) { benchmark::DoNotOptimize(MoneyFormat::Default(v)); }, 1.0);
}

}  // namespace

BENCHMARK(BM_DefaultWithoutIcon)
    ->Name("MoneyFormat/DefaultWithoutIcon")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNumberDetails)->Name("MoneyFormat/GetNumberDetails")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Default)->Name("MoneyFormat/Default")->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
