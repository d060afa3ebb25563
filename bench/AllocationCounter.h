#pragma once
// Counts every heap allocation a benchmark program makes: the C allocator itself (malloc, calloc,
// realloc, aligned_alloc, posix_memalign, memalign, valloc) is replaced, so what C libraries
// such as Bullet allocate counts too, and every form of operator new goes through malloc.
// Include from exactly one .cpp of the program (it defines the global functions).
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// g++ sees malloc inside operator new and free inside operator delete as a mismatch; they pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace BenchAlloc {
inline std::atomic<long long> g_count{0};
inline thread_local long long t_count = 0;
// Every thread's allocations.
inline long long Count() { return g_count.load(std::memory_order_relaxed); }
// The calling thread's own (a frame's, apart from what a store's writer thread does meanwhile).
inline long long ThreadCount() { return t_count; }
// Optional: told of every counted allocation, on the allocating thread (a benchmark that sorts
// allocations by where they come from sets it). Allocations the observer makes itself are
// counted but not observed.
using Observer = void (*)();
inline std::atomic<Observer> g_observer{nullptr};
inline thread_local bool t_observing = false;
inline void Counted() {
    g_count.fetch_add(1, std::memory_order_relaxed);
    ++t_count;
    if (Observer observe = g_observer.load(std::memory_order_relaxed); observe && !t_observing) {
        t_observing = true;
        observe();
        t_observing = false;
    }
}
}  // namespace BenchAlloc

// glibc's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    BenchAlloc::Counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    BenchAlloc::Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (size != 0) BenchAlloc::Counted();  // growing may move the block: count it as a new one
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) {
    BenchAlloc::Counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    BenchAlloc::Counted();
    return __libc_memalign(alignment, size);
}
void* valloc(std::size_t size) {
    BenchAlloc::Counted();
    return __libc_memalign(4096, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    BenchAlloc::Counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}  // extern "C"

namespace BenchAlloc {
inline void* New(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* NewAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace BenchAlloc

void* operator new(std::size_t size) { return BenchAlloc::New(size); }
void* operator new[](std::size_t size) { return BenchAlloc::New(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new(std::size_t size, std::align_val_t align) { return BenchAlloc::NewAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return BenchAlloc::NewAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
