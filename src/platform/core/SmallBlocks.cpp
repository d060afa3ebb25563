#include "platform/core/SmallBlocks.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/detail/FreeList.h"

namespace Engine::SmallBlocks {

namespace {

constexpr std::size_t Step = Alignment;
constexpr std::size_t ClassCount = Largest / Step + 1;
constexpr std::size_t MinChunkBlocks = 16;
constexpr std::size_t MaxChunkBytes = 256 * 1024;

using detail::FreeBlock;

// Plain arrays and a flag: nothing here is ever destroyed, since blocks may still be given back
// while static objects are torn down.
FreeBlock* g_heads[ClassCount] = {};
std::size_t g_held[ClassCount] = {};  // blocks made, free or taken
std::size_t g_free[ClassCount] = {};
// Blocks are taken on the game thread, but nothing forbids a loader or writer thread.
std::atomic_flag g_lock;  // clear from the start (C++20)

struct Lock {
    Lock() {
        while (g_lock.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

bool Pooled(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    (void)size;
    return false;
#else
    return size <= Largest;
#endif
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + Step - 1) / Step; }

// Called with the lock held. Chunks are asked for 16-byte alignment (the heap of wasm32 gives only
// 8 by itself) and blocks are multiples of 16 bytes, so every block is 16-byte aligned.
void AddChunk(std::size_t cls, std::size_t count) {
    const std::size_t block = cls * Step;
    auto* chunk = static_cast<char*>(::operator new (count* block, std::align_val_t{Alignment}));
    g_heads[cls] = detail::ThreadChunk(chunk, count, block, g_heads[cls]);
    g_held[cls] += count;
    g_free[cls] += count;
}

// Called with the lock held.
void Refill(std::size_t cls) {
    const std::size_t block = cls * Step;
    AddChunk(cls, std::clamp(g_held[cls], MinChunkBlocks, std::max(MinChunkBlocks, MaxChunkBytes / block)));
}

}  // namespace

void* Take(std::size_t size) {
    if (!Pooled(size)) return ::operator new (size, std::align_val_t{Alignment});
    const std::size_t cls = ClassOf(size);
    Lock lock;
    if (!g_heads[cls]) Refill(cls);
    FreeBlock* block = g_heads[cls];
    g_heads[cls] = block->Next;
    --g_free[cls];
    return block;
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!Pooled(size)) {
        ::operator delete (block, std::align_val_t{Alignment});
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    const std::size_t cls = ClassOf(size);
    Lock lock;
    b->Next = g_heads[cls];
    g_heads[cls] = b;
    ++g_free[cls];
}

void ReserveForGrowth() {
    Lock lock;
    for (std::size_t cls = 1; cls < ClassCount; ++cls) {
        const std::size_t taken = g_held[cls] - g_free[cls];
        if (g_free[cls] < taken) AddChunk(cls, std::max(taken - g_free[cls], MinChunkBlocks));
    }
}

}  // namespace Engine::SmallBlocks
