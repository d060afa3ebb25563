#pragma once
// Small blocks of memory (up to 1 KiB) by size class, for objects and the short lists a frame
// makes and lets go of: freed blocks are kept for the next request of their size, and a class
// that runs dry takes a chunk of blocks at once, each chunk as large as all the class held before.
// A game that keeps making more of something than it ever had then asks the heap a few times, not
// once per object or list. Larger blocks, and every block in sanitized builds (so that a use after
// free is still caught), go straight to the heap. The memory is kept for the process's life.
#include <cstddef>
#include <new>
#include <vector>

namespace Engine {

namespace SmallBlocks {
inline constexpr std::size_t Largest = 1024;
// Every block's alignment, on every target: enough for any scalar and for 16-byte vector types.
inline constexpr std::size_t Alignment = 16;

// A block of at least `size` bytes, aligned to Alignment.
void* Take(std::size_t size);
// Gives back a block Take returned for the same `size`.
void Give(void* block, std::size_t size) noexcept;
// Room for every size class to give out again as many blocks as are taken now, in one chunk per
// class that lacks free ones: called once a scene has loaded, so the scene can grow to twice what
// it holds (units, piles, effects) before any of its memory grows mid-game.
void ReserveForGrowth();
}  // namespace SmallBlocks

// Allocator for containers whose memory should come from SmallBlocks (stateless: every instance
// is interchangeable, so containers move and swap freely).
template <class T>
struct SmallBlockAllocator {
    using value_type = T;

    SmallBlockAllocator() noexcept = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        static_assert(alignof(T) <= SmallBlocks::Alignment, "over-aligned types need their own allocator");
        return static_cast<T*>(SmallBlocks::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { SmallBlocks::Give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector whose storage comes from SmallBlocks while it is small.
template <class T>
using PooledVector = std::vector<T, SmallBlockAllocator<T>>;

}  // namespace Engine
