// Bullet's allocations (bounds-tree nodes, proxies, collision objects, shapes, manifolds) come
// from pools of their own: size classes of 16 bytes in chunks, so the nodes a broadphase walk
// reads every step lie together instead of scattered among the scene's objects. Installed before
// main (Bullet allocates nothing before a world is made) and never removed; sanitizer builds keep
// Bullet's default allocator so every block stays visible to them.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/core/detail/FreeList.h"

#if !defined(__SANITIZE_ADDRESS__)

namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t Header = 16;  // keeps the payload 16-byte aligned; holds the size class
constexpr std::size_t MaxPooled = 1024;
constexpr std::size_t ChunkBytes = 256 * 1024;
constexpr std::size_t ClassCount = MaxPooled / Granule;
constexpr uint32_t Large = 0xFFFFFFFFu;

using Engine::detail::FreeBlock;

FreeBlock* g_free[ClassCount] = {};

void Refill(std::size_t cls) {
    const std::size_t block = (cls + 1) * Granule;
    auto* chunk = static_cast<char*>(std::malloc(ChunkBytes));
    if (!chunk) throw std::bad_alloc();
    const std::size_t count = ChunkBytes / block;
    g_free[cls] = Engine::detail::ThreadChunk(chunk, count, block, g_free[cls]);
}

void* PoolAlloc(std::size_t size) {
    const std::size_t total = size + Header;
    char* block;
    uint32_t cls;
    if (total > MaxPooled) {
        block = static_cast<char*>(std::malloc(total));
        if (!block) return nullptr;
        cls = Large;
    } else {
        cls = static_cast<uint32_t>((total + Granule - 1) / Granule - 1);
        if (!g_free[cls]) Refill(cls);
        FreeBlock* b = g_free[cls];
        g_free[cls] = b->Next;
        block = reinterpret_cast<char*>(b);
    }
    *reinterpret_cast<uint32_t*>(block) = cls;
    return block + Header;
}

void PoolFree(void* p) {
    if (!p) return;
    char* block = static_cast<char*>(p) - Header;
    const uint32_t cls = *reinterpret_cast<uint32_t*>(block);
    if (cls == Large) {
        std::free(block);
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(block);
    b->Next = g_free[cls];
    g_free[cls] = b;
}

struct Install {
    Install() { btAlignedAllocSetCustom(&PoolAlloc, &PoolFree); }
} g_install;

}  // namespace

namespace Engine::detail {
// Referenced by the physics world so this file is always linked with it.
bool BulletMemoryInstalled() { return true; }
}  // namespace Engine::detail

#else

namespace Engine::detail {
bool BulletMemoryInstalled() { return false; }
}  // namespace Engine::detail

#endif
