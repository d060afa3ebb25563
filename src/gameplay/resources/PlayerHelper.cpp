/*
 * Loads the count of each listed resource when the component wakes, and finds a kind's asset by
 * its position in the list.
 */
#include "gameplay/resources/PlayerHelper.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void PlayerHelper::Awake() {
    for (auto& resource : Resources) {
        if (auto* r = resource.Get()) r->Load();
    }
}

Gameplay::Base::ResourceSo* PlayerHelper::ReturnResourceSo(ResourceType type) const {
    // A value outside the five kinds becomes position 0 and so gets the first asset.
    const auto index = static_cast<size_t>(ReturnResourceIndex(type));
    Gameplay::Base::ResourceSo* found = index < Resources.size() ? Resources[index].Get() : nullptr;
    if (!found) {
        Engine::Log::Error("PlayerHelper has no resource asset at position " + std::to_string(index), &Owner());
    }
    return found;
}
