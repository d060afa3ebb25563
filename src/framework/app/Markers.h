#pragma once
// Small components that carry no game behaviour: marks other code looks up, and editor aids.
#include "framework/binding/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"

namespace Brindle::Scripts::Utilities {

// Editor scene-view switches; nothing at run time.
class SceneVisibilityHandler final : public Engine::Component {
public:
    bool DisablePicking = true;
    bool HideInScene = false;

    void UpdateStatus() {}
};

// A key and an event for the editor's play mode; nothing at run time.
class KeyboardEventRaiser final : public Engine::Component {
public:
    Engine::KeyCode Key = Engine::KeyCode::None;
    Engine::Ref<ScriptableEvent::GameEvent> Event;
};

// Keeps a renderer's object out of the material effects.
class IgnoreMaterialFx final : public Engine::Component {};

}  // namespace Brindle::Scripts::Utilities

namespace Brindle::Scripts::UI {

// Marks the game's main UI canvas.
class MainCanvas final : public Engine::Component {};

}  // namespace Brindle::Scripts::UI
