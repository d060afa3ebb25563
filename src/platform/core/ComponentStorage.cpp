// Pooled storage of components. Components are made and freed on the main thread (like the rest
// of the engine); each size class of 16 bytes keeps chunks of slots and a free list, so
// components of one type made one after another sit side by side, and a per-frame list that
// walks them in the order they joined reads memory front to back. Large components, over-aligned
// ones and sanitizer builds (which must see every block) use the global allocator.
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Component.h"

#if defined(__SANITIZE_ADDRESS__)
#define ARCADE_COMPONENT_POOL 0
#else
#define ARCADE_COMPONENT_POOL 1
#endif

namespace Engine {

#if ARCADE_COMPONENT_POOL
namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t MaxPooled = 512;  // bytes; larger components use the global allocator
constexpr std::size_t ChunkBytes = 64 * 1024;
constexpr std::size_t ClassCount = MaxPooled / Granule;

struct FreeSlot {
    FreeSlot* Next;
};

struct SizeClass {
    FreeSlot* Free = nullptr;
    std::size_t Taken = 0;      // slots given out
    std::size_t FreeCount = 0;  // slots on the free list
};

struct Pools {
    SizeClass Classes[ClassCount];
    std::vector<void*> Chunks;  // kept for the life of the process, reused through the free lists
};

// Never destroyed: components with static storage may outlive any other static.
Pools& ThePools() {
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

void Refill(Pools& pools, std::size_t cls) {
    const std::size_t slot = (cls + 1) * Granule;
    void* chunk = ::operator new(ChunkBytes);
    pools.Chunks.push_back(chunk);
    auto* bytes = static_cast<char*>(chunk);
    const std::size_t count = ChunkBytes / slot;
    // Lowest address on top, so consecutive allocations run upwards through the chunk.
    FreeSlot* head = pools.Classes[cls].Free;
    for (std::size_t i = count; i-- > 0;) {
        auto* s = reinterpret_cast<FreeSlot*>(bytes + i * slot);
        s->Next = head;
        head = s;
    }
    pools.Classes[cls].Free = head;
    pools.Classes[cls].FreeCount += count;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    if (size == 0 || size > MaxPooled) return ::operator new(size);
    Pools& pools = ThePools();
    const std::size_t cls = ClassOf(size);
    if (!pools.Classes[cls].Free) Refill(pools, cls);
    SizeClass& c = pools.Classes[cls];
    FreeSlot* s = c.Free;
    c.Free = s->Next;
    --c.FreeCount;
    ++c.Taken;
    return s;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > MaxPooled) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = ThePools().Classes[ClassOf(size)];
    auto* s = static_cast<FreeSlot*>(p);
    s->Next = c.Free;
    c.Free = s;
    ++c.FreeCount;
    --c.Taken;
}

void Component::ReserveStorageForGrowth() {
    Pools& pools = ThePools();
    for (std::size_t cls = 0; cls < ClassCount; ++cls) {
        while (pools.Classes[cls].FreeCount < pools.Classes[cls].Taken) Refill(pools, cls);
    }
}

#else

void* Component::operator new(std::size_t size) { return ::operator new(size); }
void Component::operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void Component::ReserveStorageForGrowth() {}

#endif

}  // namespace Engine
