#pragma once
// Companion of a giver that shows and hides its counter display.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class SceneObject;
}

class GiverHelper : public Engine::Component {
public:
    // The giver's counter display.
    Engine::Ref<Engine::SceneObject> Canvas;

    void EnableCounterGUI();
    void DisableCounterGUI();
};
