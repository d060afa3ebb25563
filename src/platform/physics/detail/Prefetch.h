#pragma once
// Prefetch hints for the per-step scans that chase pointers across the heap (static poses, pair
// and event delivery): the addresses of items ahead are fetched while the current one is worked
// on, so their misses overlap. A hint never reads: a stale address costs a wasted fetch, no fault.
#include <cstdint>

namespace Engine::detail {

// As an asm statement, because the compiler takes a helper that only prefetches for one without
// effects and drops its calls.
inline void Prefetch(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

// `lines` cache lines from `p` on; nothing for null.
inline void PrefetchLines(const void* p, int lines) {
    if (!p) return;
    for (int i = 0; i < lines; ++i) Prefetch(static_cast<const char*>(p) + 64 * i);
}

}  // namespace Engine::detail
