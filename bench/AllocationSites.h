#pragma once
// Sorts a benchmark's allocations by where they come from: ours (the program itself, the C and
// C++ runtimes it calls, and the libraries the game logic links: physics, model files, images)
// or the platform's (the GL driver and its compiler, the window system, SDL). Each allocation's
// call stack is read; one frame inside a platform library makes it the platform's, since our
// code is never called back from there. Include after AllocationCounter.h, from one .cpp.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "AllocationCounter.h"

namespace BenchAlloc {

struct SiteCounts {
    long long Ours = 0;
    long long Platform = 0;
};
inline thread_local SiteCounts t_sites;

namespace detail {

struct Range {
    uintptr_t Begin, End;
    bool Platform;
};
// Loaded code, sorted by address; read again when a stack holds an address outside it (a library
// loaded since).
inline std::vector<Range> g_ranges;
inline std::atomic<bool> g_busy{false};

inline bool OursByName(const char* path) {
    if (!path || !*path) return true;  // the program itself
    const char* name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    static constexpr std::array<const char*, 12> ours{
        "libc.so",   "libstdc++.so",     "libm.so",        "libgcc_s.so", "ld-linux",        "linux-vdso",
        "libBullet", "libLinearMath.so", "libtinygltf.so", "libstb.so",   "libbenchmark.so", "libpthread.so"};
    for (const char* prefix : ours) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

inline void ReadRanges() {
    g_ranges.clear();
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const bool platform = !OursByName(info->dlpi_name);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& h = info->dlpi_phdr[i];
                if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
                const uintptr_t begin = info->dlpi_addr + h.p_vaddr;
                g_ranges.push_back({begin, begin + h.p_memsz, platform});
            }
            return 0;
        },
        nullptr);
    std::sort(g_ranges.begin(), g_ranges.end(), [](const Range& a, const Range& b) { return a.Begin < b.Begin; });
}

// 1: platform code, 0: ours, -1: unknown.
inline int Classify(uintptr_t address) {
    auto it = std::upper_bound(g_ranges.begin(), g_ranges.end(), address,
                               [](uintptr_t a, const Range& r) { return a < r.Begin; });
    if (it == g_ranges.begin()) return -1;
    --it;
    if (address >= it->End) return -1;
    return it->Platform ? 1 : 0;
}

inline void Observe() {
    void* frames[48];
    const int depth = backtrace(frames, 48);
    bool platform = false;
    // The table is shared; a thread that finds it being read again counts its allocation as ours
    // (rare, and on the side of reporting too many of ours).
    bool expected = false;
    if (g_busy.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        bool reread = false;
        for (int i = 0; i < depth && !platform; ++i) {
            const auto address = reinterpret_cast<uintptr_t>(frames[i]);
            int kind = Classify(address);
            if (kind < 0 && !reread) {
                ReadRanges();
                reread = true;
                kind = Classify(address);
            }
            platform = kind == 1;
        }
        g_busy.store(false, std::memory_order_release);
    }
    if (platform) {
        ++t_sites.Platform;
    } else {
        ++t_sites.Ours;
    }
}

}  // namespace detail

// Starts sorting (loads the unwinder first, so its own start-up is not sorted).
inline void StartSortingSites() {
    void* warm[4];
    backtrace(warm, 4);
    detail::ReadRanges();
    g_observer.store(&detail::Observe, std::memory_order_relaxed);
}
inline void StopSortingSites() { g_observer.store(nullptr, std::memory_order_relaxed); }
// The calling thread's allocations so far, sorted.
inline SiteCounts ThreadSites() { return t_sites; }

}  // namespace BenchAlloc
