#pragma once
// "MAX" over the carried pile while the player carries all it can of some kind (collecting more
// of it is refused): the CanvasGroup on the same object shows it then and hides it otherwise, and
// the WorldPointFollower there (its target the pile's anchor) is kept just above the pile's top.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PlayerCollectable;

class PileFullLabel final : public Engine::Component {
public:
    Engine::Ref<PlayerCollectable> Carry;  // empty: the first one in the world
    float Above = 0.5f;                    // world units over the pile's top

    void LateUpdate() override;
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};
