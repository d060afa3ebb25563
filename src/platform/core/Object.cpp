/*
 * Gives each Object a slot in the handle table on construction and takes it back on destruction,
 * which is what lets a Ref notice that its target is gone. Freed slots form a list linked by index
 * and are reused before the table grows. Object memory goes through SmallBlocks.
 */
#include "platform/core/Object.h"

#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/SmallBlocks.h"

namespace Engine {
namespace detail {
namespace {

using Slot = HandleTable::Slot;

struct Table {
    std::vector<Slot> Slots = std::vector<Slot>(1);  // slot 0 is never used: index 0 means "none"
    uint32_t FreeHead = 0;
};

// First built inside an Object constructor, so static Objects are destroyed before the table they
// release into.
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
    // Growth can move the storage, so the pointer and count that Resolve reads are refreshed
    // before any handle to this slot exists.
    HandleTable::s_slots = t.Slots.data();
    HandleTable::s_count = static_cast<uint32_t>(t.Slots.size());
    Slot& s = t.Slots[index];
    s.Target = target;
    generation = s.Generation;
    return index;
}

void HandleTable::Release(uint32_t index) {
    Table& t = GetTable();
    const bool held = index != 0 && index < t.Slots.size() && t.Slots[index].Target != nullptr;
    ENGINE_ASSERT(held, "a handle slot is released that is not held (outside the table, or released twice)");
    if (!held) return;
    Slot& s = t.Slots[index];
    // If slot 5 is released at generation 1, it moves to 2, so a Ref holding (5, 1) stays empty
    // even after slot 5 is reused.
    s.Target = nullptr;
    // Generation 0 is never handed out, so a default Ref can never match a slot.
    if (++s.Generation == 0) s.Generation = 1;
    s.NextFree = t.FreeHead;
    t.FreeHead = index;
}

}  // namespace detail

void* Object::operator new(std::size_t size) { return SmallBlocks::Take(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { SmallBlocks::Give(block, size); }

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

// Runs after the derived destructors, so Refs to this object still resolve during those.
Object::~Object() { detail::HandleTable::Release(_handleIndex); }

}  // namespace Engine
