/*
 * Hands out copies of an original and takes them back for reuse. Despawn parks a copy in the free
 * list of the original it came from, which _originOf records when the copy is first instanced, and
 * Spawn takes copies from the end of that list before it instances a new one. _parked holds the
 * ids of the waiting copies, so it has to change together with the free lists.
 */
#include "platform/assets/ObjectPool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

void Notify(SceneObject& object, bool spawned) {
    std::vector<IPoolable*> poolables;
    object.GetComponentsInChildren(poolables, true);
    for (auto* p : poolables) {
        if (spawned) {
            p->OnSpawn();
        } else {
            p->OnDespawn();
        }
    }
}

}  // namespace

SceneObject& ObjectPool::Spawn(const SceneObject& original, Transform* parent) {
    return Spawn(original, original.GetTransform().LocalPosition(), original.GetTransform().LocalRotation(), parent);
}

SceneObject& ObjectPool::Spawn(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    Bucket& bucket = _buckets[original.InstanceId()];
    while (!bucket.Free.empty()) {
        SceneObject* reused = bucket.Free.back().Get();
        bucket.Free.pop_back();
        // A copy may have been destroyed while it waited; its entry is dropped and the search goes
        // on.
        if (!reused || reused->IsDestroyRequested()) continue;
        const auto parked = std::lower_bound(_parked.begin(), _parked.end(), reused->InstanceId());
        if (parked != _parked.end() && *parked == reused->InstanceId()) _parked.erase(parked);
        Transform& t = reused->GetTransform();
        if (parent) {
            t.SetParent(parent, false);
        } else if (t.Parent()) {
            t.SetParent(nullptr, false);
        }
        t.SetPositionAndRotation(position, rotation);
        // The copy is placed before it is activated and activated before OnSpawn, so the callbacks
        // find it active and in position.
        reused->SetActive(true);
        Notify(*reused, true);
        return *reused;
    }
    SceneObject& copy = _world.Instantiate(original, position, rotation, parent);
    _originOf[copy.InstanceId()] = original.InstanceId();
    Notify(copy, true);
    return copy;
}

void ObjectPool::Despawn(SceneObject& copy) {
    auto it = _originOf.find(copy.InstanceId());
    if (it == _originOf.end()) {
        Log::Warning("Despawned an object the pool did not spawn; destroying it", &copy);
        _world.Destroy(copy);
        return;
    }
    // Membership is kept apart from the active flag: game code may have hidden a copy (a collected
    // coin) before it comes back, and that copy must still return to the pool.
    const auto parked = std::lower_bound(_parked.begin(), _parked.end(), copy.InstanceId());
    if (parked != _parked.end() && *parked == copy.InstanceId()) return;  // already in the pool
    // Recorded before OnDespawn runs, so a callback that despawns the same copy again returns
    // above. With 3 and 9 parked, id 7 goes in before 9, which keeps the list sorted for the
    // binary searches.
    _parked.insert(parked, copy.InstanceId());
    Notify(copy, false);
    copy.SetActive(false);
    _buckets[it->second].Free.emplace_back(&copy);
}

size_t ObjectPool::FreeCount(const SceneObject& original) const {
    auto it = _buckets.find(original.InstanceId());
    if (it == _buckets.end()) return 0;
    size_t n = 0;
    // References that no longer resolve are not counted; they stay listed until Spawn pops them.
    for (const auto& r : it->second.Free) n += r ? 1u : 0u;
    return n;
}

}  // namespace Engine
