#pragma once
// Free lists of fixed-size blocks, shared by the engine's pools (small blocks, Bullet's memory).
#include <cstddef>

namespace Engine::detail {

struct FreeBlock {
    FreeBlock* Next;
};

// Threads the `count` blocks of `stride` bytes of a fresh chunk onto `head`, first block first.
inline FreeBlock* ThreadChunk(char* chunk, std::size_t count, std::size_t stride, FreeBlock* head) {
    for (std::size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * stride);
        b->Next = head;
        head = b;
    }
    return head;
}

}  // namespace Engine::detail
