#pragma once
// A doorway that opens the market panel while the player stands in it. Nothing is created when
// no arcade manager exists (a zone left during teardown).
#include "gameplay/stations/ContactEvents.h"

class DoorTrigger : public TriggerEvents {
public:
    bool sendMe = true;                         // not used by the behaviour
    Engine::Ref<Engine::SceneObject> MyObject;  // not used by the behaviour

    void TriggerEnter(Engine::SceneObject& other) override;
    void TriggerExit(Engine::SceneObject& other) override;
};
