// Cost of the save store's file work: one save of 100 keys (set the keys, then Flush: encode,
// temp file, fsync, rename, folder fsync) and one load of that file (read, parse, check).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/persist/SaveStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int KeyCount = 100;

class BenchFolder {
public:
    BenchFolder() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        _path = fs::temp_directory_path() /
                ("arcade-bench-save-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
        fs::create_directories(_path);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A mix like a real save: a third each of ints, doubles and bools.
std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < KeyCount; ++i) keys.push_back("station." + std::to_string(i) + ".progress");
    return keys;
}

void SetKeys(Engine::SaveStore& store, const std::vector<std::string>& keys, int round) {
    for (int i = 0; i < KeyCount; ++i) {
        switch (i % 3) {
            case 0: store.SaveInt(keys[static_cast<size_t>(i)], round * 1000 + i); break;
            case 1: store.SaveDouble(keys[static_cast<size_t>(i)], 0.1 * i + round); break;
            default: store.SaveBool(keys[static_cast<size_t>(i)], (i + round) % 2 == 0); break;
        }
    }
}

void BM_SaveHundredKeysAndFlush(benchmark::State& state) {
    BenchFolder folder;
    const auto keys = MakeKeys();
    Engine::SaveStore store(folder.Path() / "save.json");
    int round = 0;
    for (auto _ : state) {
        SetKeys(store, keys, ++round);  // every value changes, so every Flush writes
        if (!store.Flush()) state.SkipWithError("Flush failed");
    }
    state.SetItemsProcessed(state.iterations() * KeyCount);
}
BENCHMARK(BM_SaveHundredKeysAndFlush)->Unit(benchmark::kMicrosecond);

void BM_LoadHundredKeys(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder.Path() / "save.json";
    const auto keys = MakeKeys();
    {
        Engine::SaveStore store(file);
        SetKeys(store, keys, 1);
        store.Flush();
    }
    if (Engine::SaveStore(file).LoadInt(keys[0], -1) != 1000) state.SkipWithError("the file did not load");
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
    for (auto _ : state) {
        Engine::SaveStore store(file);
        benchmark::DoNotOptimize(store.LoadInt(keys[0], -1));
    }
    state.SetItemsProcessed(state.iterations() * KeyCount);
}
BENCHMARK(BM_LoadHundredKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
