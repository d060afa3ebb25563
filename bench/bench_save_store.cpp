// Cost of the save store's file work: one save of 100 keys (set the keys, then Flush: format,
// temp file, fsync, rename, folder fsync) and one load of that file (read, parse, check).
// The save's floor is the same bytes written the same way by plain system calls (open, write,
// fsync, rename, folder fsync), so the ratio is what the store adds to the disk's own cost (goal:
// within 1.5x); its allocations per save have the goal 0.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "platform/persist/SaveStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int KeyCount = 100;

std::string ReadFile(const fs::path& file) {
    std::string bytes;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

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

// The floor: the file's bytes written atomically with nothing else around it.
bool PlainAtomicWrite(const fs::path& file, const fs::path& temp, const std::string& bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dir >= 0 && ::fsync(dir) == 0 && ok;
    if (dir >= 0) ::close(dir);
    return ok;
}

void BM_SaveHundredKeysAndFlush(benchmark::State& state) {
    BenchFolder folder;
    const auto keys = MakeKeys();
    const fs::path file = folder.Path() / "save.json";
    const fs::path floorFile = folder.Path() / "floor.json";
    const fs::path floorTemp = folder.Path() / "floor.json.tmp";
    Engine::SaveStore store(file);
    SetKeys(store, keys, 0);
    store.Flush();  // the first write sizes the store's buffer
    Bench::Split split;
    long long allocations = 0;
    int round = 0;
    std::string bytes;
    for (auto _ : state) {
        const long long before = BenchAlloc::Count();
        split.Measure(state, [&] {
            SetKeys(store, keys, ++round);  // every value changes, so every Flush writes
            if (!store.Flush()) state.SkipWithError("Flush failed");
        });
        allocations += BenchAlloc::Count() - before;
        state.PauseTiming();
        bytes = ReadFile(file);
        state.ResumeTiming();
        split.MeasureFloor([&] {
            if (!PlainAtomicWrite(floorFile, floorTemp, bytes)) state.SkipWithError("the plain write failed");
        });
    }
    split.Report(state, 1.0, 1.5);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
    state.SetItemsProcessed(state.iterations() * KeyCount);
}
BENCHMARK(BM_SaveHundredKeysAndFlush)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
