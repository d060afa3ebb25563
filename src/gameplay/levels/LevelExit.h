#pragma once
// A way out of a level (typically on its building, which shows once the tiles are done): the
// player walking into its trigger completes the level (see LevelManager::CompleteLevel).
#include "platform/core/Component.h"

class LevelExit : public Engine::Component {
public:
    void OnOverlapBegin(Engine::Collider& other) override;
};
