#pragma once
// The back key (Esc on a keyboard; the front end reports a phone's back key as Esc too): it
// presses the Button on the same object. When several back keys are live, only the topmost
// button answers (the highest canvas sort order, then the last in hierarchy order), so the key
// closes the panel on top before anything below it, one step per press.
#include "platform/core/Component.h"
#include "platform/core/Input.h"

namespace Brindle::Scripts::Utilities {

class BackKey final : public Engine::Component {
public:
    Engine::KeyCode Key = Engine::KeyCode::Escape;

    void Update() override;
    // True when this one answers the key now: its button is interactable and no other live back
    // key's button lies above it.
    bool IsTopmost() const;

private:
    int SortOrder() const;
};

}  // namespace Brindle::Scripts::Utilities
