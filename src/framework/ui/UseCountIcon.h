#pragma once
// One icon of a use-count row: full while its full-state picture is shown. Gains pop the picture
// in (0.25 s, OutBack), uses shrink it away (0.25 s, InBack). The state the icon is heading for
// is kept apart from the picture's active flag, and a running pop or shrink is stopped before the
// next one, so quick changes in a row always end on the last state asked for.
#include "framework/effects/RunState.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SceneObject;
}

namespace Brindle::Scripts::UI {

class UseCountIcon : public Engine::Component {
public:
    static constexpr float AnimationSeconds = 0.25f;

    // The full-state picture; the rest of the icon is the empty state, always shown.
    Engine::Ref<Engine::SceneObject> FullImage;

    void SetFullImmediate(bool flag);
    void SetFullAnimated(bool flag);
    // The state the icon shows or is animating to.
    bool IsFull() const;
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    void KillAnimation();
    RunState<Engine::Tween> _animation;
    RunState<bool> _wantFull;
    RunState<bool> _stateKnown;  // false until the first Set: the picture's own state counts then
};

}  // namespace Brindle::Scripts::UI
