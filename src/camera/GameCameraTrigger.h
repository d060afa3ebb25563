#pragma once
// Camera switch zone: each time the player walks in, the scene's manager toggles the rig between
// its gameplay view and its area view. Leaving does nothing, unless BackOnExit is set: then the
// area view lasts while the player stands in the zone, and leaving brings the gameplay view back.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ICameraViewSwitch;

class GameCameraTrigger : public Engine::Component {
public:
    bool BackOnExit = false;

    void Start() override;
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;

private:
    ICameraViewSwitch* Manager() const;

    // The scene's manager (a component implementing ICameraViewSwitch), found by type on the
    // first frame; held weakly so a destroyed manager reads empty.
    Engine::Ref<Engine::Component> _arcadeManager;
};
