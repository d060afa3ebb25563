#pragma once
// Holds the five resource assets in kind order and answers "which asset is this kind". One per
// scene; its set-up reloads every count from the save store.
#include <vector>

#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"

class PlayerHelper : public Engine::Component {
public:
    // One asset per kind, Type0 at 0 up to Type4 at 4.
    std::vector<Engine::Ref<Gameplay::Base::ResourceSo>> Resources;

    void Awake() override;

    static int ReturnResourceIndex(ResourceType type) { return ResourceIndexOf(type); }
    // The asset at the kind's position; null (logged) when the list has no such entry.
    Gameplay::Base::ResourceSo* ReturnResourceSo(ResourceType type) const;
};
