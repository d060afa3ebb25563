#pragma once
// Pooled copies of templates: Spawn reuses a despawned copy of the same original when one is
// left, otherwise instances a new one. Despawned copies are deactivated and parked in the pool.
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SmallBlocks.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

// Components that want to know when their object leaves or rejoins the pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
};

class ObjectPool {
public:
    explicit ObjectPool(World& world) : _world(world) {}

    SceneObject& Spawn(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Spawn(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Deactivates a spawned copy and keeps it for reuse. An object the pool did not spawn is
    // destroyed instead (logged), so nothing leaks.
    void Despawn(SceneObject& copy);
    size_t FreeCount(const SceneObject& original) const;

private:
    struct Bucket {
        PooledVector<Ref<SceneObject>> Free;
    };
    // Tables whose entries come from small blocks, like the lists.
    template <class V>
    using IdMap = std::unordered_map<uint64_t, V, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                     SmallBlockAllocator<std::pair<const uint64_t, V>>>;

    World& _world;
    IdMap<Bucket> _buckets;     // by the original's instance id
    IdMap<uint64_t> _originOf;  // copy id -> original id
    // Ids of copies waiting in the pool, sorted: a flat list, so that despawning and spawning the
    // same copies frame after frame needs no memory of its own.
    PooledVector<uint64_t> _parked;
};

}  // namespace Engine
