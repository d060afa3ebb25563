#pragma once
// Press feedback for a button: shrinks to 0.95 while pressed (only when the button is
// interactable) and springs back to full size on release (0.2 s, OutBack with overshoot 6). A
// button disabled while pressed goes back to full size at once. With a PressSound the press
// also clicks (effects group, heard while the game is paused).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

namespace Brindle::Scripts::UI {

class ButtonClickFeedbacks : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float ReleaseSeconds = 0.2f;
    static constexpr float ReleaseOvershoot = 6.0f;

    // Played when an interactable button is pressed (none: silent). Heard over the pause panel.
    Engine::Ref<Engine::AudioClip> PressSound;
    float PressVolume = 1.0f;  // 0..1

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Brindle::Scripts::UI
