#pragma once
// Shapes shared by colliders of the same kind and size. Thousands of equal zones then use one
// Bullet shape, which the bounds updates and the narrowphase find in cache, instead of one cold
// shape per collider. Only boxes, spheres and capsules are shared; other shapes (convex hulls)
// stay each collider's own. Shared shapes carry no user pointer: colliders are found from their
// collision objects and bodies (PhysicsWorld::ColliderOf).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class btCollisionShape;

namespace Engine::detail {

class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Takes a shape just made (owned by the cache from now on) and returns the shape to use: an
    // equal shared one, the new one then freed, or the new one itself.
    btCollisionShape* Share(btCollisionShape* made);
    // A user lets go of a shape Share returned; it is freed with its last user.
    void Release(btCollisionShape* shape);
    // Distinct shared shapes held (for tests).
    size_t SharedCount() const { return _shapes.size(); }

private:
    struct Key {
        int32_t Type = 0;
        uint32_t Values[5] = {};  // dimensions and margin, bit for bit
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        btCollisionShape* Shape = nullptr;
        uint32_t Users = 0;
    };
    using Map = std::unordered_map<Key, Entry, KeyHash>;
    static bool KeyOf(const btCollisionShape& shape, Key& key);

    // A collider whose scale is tweened gets a shape of a new size every frame, and lets go of
    // the old one: the table's entries are kept for reuse, so that costs no allocation.
    static constexpr size_t MaxSpare = 32;

    Map _shapes;
    std::vector<Map::node_type> _spare;
};

}  // namespace Engine::detail
