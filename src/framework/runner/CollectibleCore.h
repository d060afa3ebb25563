#pragma once
// Base of runner collectibles (coins, gems): hovers and spins while waiting; on the first touch
// plays its pooled effect, raises its event once, hides itself (by default) and calls the
// subclass hook. A copy taken from the pool again can be collected again.
#include "framework/runner/ICollidable.h"
#include "platform/assets/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::ScriptableEvent {
class GameEvent;
}

namespace Brindle::Scripts::Collectibles::Core {

// Effects appear this far above the object's position.
inline constexpr float EffectLift = 0.25f;

// Spawns a pooled copy of `effect` at `position` + the lift, with the template's own rotation.
void SpawnEffect(Engine::World& world, const Engine::Template* effect, Engine::Vector3 position);

class CollectibleCore : public Engine::Component, public ColliderSystem::ICollidable, public Engine::IPoolable {
public:
    Engine::Ref<Engine::Template> CollectFx;
    Engine::Ref<ScriptableEvent::GameEvent> CollectedEvent;
    Engine::Ref<Engine::Transform> Model;
    bool DisableOnCollect = true;
    bool HoverEffect = false;
    float HoverDistance = 0.0f;
    float HoverDuration = 0.0f;  // seconds per half cycle
    bool Rotation = false;
    float RotationSpeed = 0.0f;  // degrees per second about the world up axis

    void Start() override;
    void OnDestroy() override;
    void OnCollide() override;
    void OnSpawn() override { _isCollected = false; }

    bool IsCollected() const { return _isCollected; }

protected:
    virtual void AfterCollected() = 0;

private:
    bool _isCollected = false;
    Engine::Tween _hover;
};

}  // namespace Brindle::Scripts::Collectibles::Core

namespace Brindle::Scripts::Collectibles {

class BasicCollectible final : public Core::CollectibleCore {
protected:
    void AfterCollected() override {}
};

}  // namespace Brindle::Scripts::Collectibles
