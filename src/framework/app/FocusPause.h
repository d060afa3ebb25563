#pragma once
// Pauses the game while the window is away: when the application loses focus the time scale goes
// to 0 and the pause panel shows; the game goes on only when the player taps Resume (coming back
// to the window keeps the panel up, so nothing moves before the player is ready). A pause button
// can call Pause() as well. On Resume() game time runs at the scale it would have without the
// pause: the one from before, or whatever a time effect that ran meanwhile left.
//
// Pausing also writes the save and preference stores to disk, since a paused app may be ended,
// and holds the mixer's effects and music until the game goes on (interface sounds still play).
//
// The front end reports focus changes through FocusPause::ApplicationFocus(world, focused); a
// scene without a FocusPause ignores them.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"

namespace Engine {
class World;
}

namespace Brindle::Scripts::Utilities {

class FocusPause final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> PausePanel;
    // When false, losing focus does nothing (the pause button still works).
    bool PauseOnFocusLoss = true;

    void Start() override;
    void OnDisable() override;
    void RemapReferences(const Engine::ReferenceMap& map) override { map.RemapInPlace(PausePanel); }

    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    void OnApplicationFocus(bool focused);

    // Tells every enabled FocusPause of the world's scenes.
    static void ApplicationFocus(Engine::World& world, bool focused);

private:
    bool _paused = false;
};

}  // namespace Brindle::Scripts::Utilities
