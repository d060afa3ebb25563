/*
 * Drops dead entries before it adds, removes or hands out the top unit, so the last entry left is
 * a live one. The two const queries leave the list as it is and skip dead entries instead.
 */
#include "gameplay/stations/StackHolder.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

int StackHolder::ResourceCount() const {
    return static_cast<int>(std::count_if(Resources.begin(), Resources.end(), [](const auto& r) { return r.Get(); }));
}

void StackHolder::Prune() {
    // A unit whose destruction is requested can still resolve, so it is tested too; otherwise the
    // top of the pile could be a unit about to vanish.
    std::erase_if(Resources,
                  [](const Engine::Ref<Resource>& r) { return !r.Get() || r->Owner().IsDestroyRequested(); });
}

bool StackHolder::Contains(const Resource* resource) const {
    if (!resource) return false;
    return std::any_of(Resources.begin(), Resources.end(), [&](const auto& r) { return r.Get() == resource; });
}

void StackHolder::AddResourceToHolder(Resource* resource) {
    Prune();
    if (!resource || Contains(resource)) return;
    Resources.emplace_back(resource);
}

bool StackHolder::DetachResource(Resource* resource) {
    Prune();
    auto it = std::find_if(Resources.begin(), Resources.end(), [&](const auto& r) { return r.Get() == resource; });
    if (!resource || it == Resources.end()) return false;
    Resources.erase(it);
    return true;
}

bool StackHolder::RemoveResourceFromHolder(Resource* resource) {
    if (!DetachResource(resource)) return false;
    // Detaching came first, so the pile no longer refers to the object.
    resource->Owner().Destroy();
    return true;
}

Resource* StackHolder::ReturnLastResource() {
    Prune();
    return Resources.empty() ? nullptr : Resources.back().Get();
}
