#pragma once
// Base of runner obstacles: on the first touch plays its pooled effect, raises its event once,
// turns harmless and calls the subclass hook. A copy taken from the pool again hits again.
#include "framework/runner/ICollidable.h"
#include "platform/assets/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Brindle::Scripts::ScriptableEvent {
class GameEvent;
}

namespace Brindle::Scripts::Obstacles::Core {

class ObstacleCore : public Engine::Component, public ColliderSystem::ICollidable, public Engine::IPoolable {
public:
    Engine::Ref<Engine::Template> HitFx;
    Engine::Ref<ScriptableEvent::GameEvent> HitEvent;

    void OnCollide() override;
    void OnSpawn() override { _isHarmless = false; }

    bool IsHarmless() const { return _isHarmless; }

protected:
    virtual void AfterHitting() = 0;

private:
    bool _isHarmless = false;
};

}  // namespace Brindle::Scripts::Obstacles::Core

namespace Brindle::Scripts::Obstacles {

class BasicObstacle final : public Core::ObstacleCore {
protected:
    void AfterHitting() override {}
};

}  // namespace Brindle::Scripts::Obstacles
