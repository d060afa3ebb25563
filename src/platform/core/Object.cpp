#include "platform/core/Object.h"

#include <array>
#include <mutex>
#include <vector>

namespace Engine {
namespace detail {
namespace {

using Slot = HandleTable::Slot;

struct Table {
    std::vector<Slot> Slots = std::vector<Slot>(1);  // slot 0 is never used: index 0 means "none"
    uint32_t FreeHead = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

uint32_t HandleTable::Acquire(Object* target, uint32_t& generation) {
    Table& t = GetTable();
    uint32_t index;
    if (t.FreeHead != 0) {
        index = t.FreeHead;
        t.FreeHead = t.Slots[index].NextFree;
    } else {
        index = static_cast<uint32_t>(t.Slots.size());
        t.Slots.emplace_back();
    }
    HandleTable::s_slots = t.Slots.data();
    HandleTable::s_count = static_cast<uint32_t>(t.Slots.size());
    Slot& s = t.Slots[index];
    s.Target = target;
    generation = s.Generation;
    return index;
}

void HandleTable::Release(uint32_t index) {
    Table& t = GetTable();
    if (index == 0 || index >= t.Slots.size()) return;
    Slot& s = t.Slots[index];
    s.Target = nullptr;
    // Generation 0 is never handed out, so a default Ref can never match a slot.
    if (++s.Generation == 0) s.Generation = 1;
    s.NextFree = t.FreeHead;
    t.FreeHead = index;
}

// Freed object memory, kept by size class (16-byte steps) for the next object of that size.
// Larger objects, and every object in sanitized builds (so that a use after free is still
// caught), go straight to the heap.
class ObjectMemory {
public:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Largest = 1024;

    static void* Take(std::size_t size) {
        if (!Pooled(size)) return ::operator new(size);
        const std::size_t cls = ClassOf(size);
        {
            std::lock_guard lock(Mutex());
            if (FreeBlock* block = Heads()[cls]) {
                Heads()[cls] = block->Next;
                return block;
            }
        }
        return ::operator new(cls * Step);
    }

    static void Give(void* memory, std::size_t size) noexcept {
        if (!Pooled(size)) {
            ::operator delete(memory);
            return;
        }
        auto* block = static_cast<FreeBlock*>(memory);
        std::lock_guard lock(Mutex());
        block->Next = Heads()[ClassOf(size)];
        Heads()[ClassOf(size)] = block;
    }

private:
    struct FreeBlock {
        FreeBlock* Next;
    };

    static bool Pooled(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        (void)size;
        return false;
#else
        return size <= Largest;
#endif
    }
    static std::size_t ClassOf(std::size_t size) { return (size + Step - 1) / Step; }
    static std::array<FreeBlock*, Largest / Step + 1>& Heads() {
        static std::array<FreeBlock*, Largest / Step + 1> heads{};
        return heads;
    }
    // Objects are made on the game thread, but nothing forbids a loader thread: keep it safe.
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

}  // namespace detail

void* Object::operator new(std::size_t size) { return detail::ObjectMemory::Take(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { detail::ObjectMemory::Give(block, size); }

Object::Object() { _handleIndex = detail::HandleTable::Acquire(this, _handleGeneration); }

Object::Object(std::string name) : Name(std::move(name)) {
    _handleIndex = detail::HandleTable::Acquire(this, _handleGeneration);
}

Object::Object(const Object& other) : Name(other.Name) {
    _handleIndex = detail::HandleTable::Acquire(this, _handleGeneration);
}

Object& Object::operator=(const Object& other) {
    Name = other.Name;  // the handle stays this object's own
    return *this;
}

Object::~Object() { detail::HandleTable::Release(_handleIndex); }

}  // namespace Engine
