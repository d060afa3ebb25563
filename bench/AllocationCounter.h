#pragma once
// g++ sees malloc inside operator new and free inside operator delete as a mismatch; they pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts heap allocations made through the global operator new in a benchmark program.
// Include from exactly one .cpp of the program (it defines the global operators).
#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchAlloc {
inline std::atomic<long long> g_count{0};
inline long long Count() { return g_count.load(std::memory_order_relaxed); }
}  // namespace BenchAlloc

void* operator new(std::size_t size) {
    BenchAlloc::g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    BenchAlloc::g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
