#pragma once
// Camera switch zone: each time the player walks in, the arcade manager toggles the rig between
// its gameplay view and its area view. Leaving does nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ArcadeManager;

class GameCameraTrigger : public Engine::Component {
public:
    void Start() override;
    void OnOverlapBegin(Engine::Collider& other) override;

private:
    Engine::Ref<ArcadeManager> _arcadeManager;  // the scene's manager, found by type on the first frame
};
