#pragma once
// The ground the player may walk on in a level: a box of Size (x and z; y is not limited)
// centred on this object, and the height below which the player counts as fallen and is put
// back at the spawn point. The arcade level manager reads it from the spawned level; a level
// without one uses the manager's own bounds.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class LevelBounds : public Engine::Component {
public:
    Engine::Vector3 Size{40, 0, 40};  // metres; x and z are used
    float KillHeight = -10.0f;        // world y
};
