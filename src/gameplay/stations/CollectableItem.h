#pragma once
// A loose resource item the player collects by touching it. It is collected once: the item
// hides, the unit goes to the carried stack and the item is removed 0.1 s later. An item the
// player refuses (at the carrying limit) stays in the world and can be collected later.
#include <string>

#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"

namespace Engine {
class SceneObject;
}

class CollectableItem : public Engine::Component {
public:
    static constexpr float RemoveDelay = 0.1f;  // seconds of game time

    Engine::Ref<Engine::SceneObject> Mesh;
    std::string targetTag;  // not used by the behaviour
    ResourceType collectableType = ResourceType::Type0;

    void OnOverlapBegin(Engine::Collider& other) override;
    // A refused item is tried again while the player stays on it.
    void OnOverlapStay(Engine::Collider& other) override { TryCollect(other); }
    bool IsCollected() const { return isCollected; }

private:
    void TryCollect(Engine::Collider& other);

    bool isCollected = false;
};
