#pragma once
// The end of a runner track: touched by the runner, it raises its event and its bound responses
// once.
#include "framework/runner/ICollidable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"

namespace Brindle::Scripts::ScriptableEvent {
class GameEvent;
}

namespace Brindle::Scripts::LevelDesign {

class FinishLine : public Engine::Component, public ColliderSystem::ICollidable {
public:
    Engine::Ref<ScriptableEvent::GameEvent> ReachedEvent;
    Engine::ResponseList OnReached;

    void OnCollide() override;
    bool IsReached() const { return _reached; }

private:
    bool _reached = false;
};

}  // namespace Brindle::Scripts::LevelDesign
