/*
 * Pointer events drive the scale of the button's own transform: a press sets it directly, a
 * release tweens it back and disabling resets it. Each of these first kills the running tweens, so
 * an old animation cannot overwrite the new scale.
 */
#include "framework/ui/ButtonClickFeedbacks.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

void ButtonClickFeedbacks::Awake() {
    _button = Owner().GetComponent<Button>();
    if (!_button) Log::Warning("ButtonClickFeedbacks needs a Button on the same object", &Owner());
}

void ButtonClickFeedbacks::OnPointerDown(PointerEventData&) {
    const Button* button = _button.Get();
    if (!button || !button->IsInteractable()) return;
    Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(Vector3::One() * PressedScale);
    if (PressSound) {
        Voice click;
        click.Clip = PressSound;
        click.Volume = std::clamp(PressVolume, 0.0f, 1.0f);
        click.OneShot = true;
        click.PlaysWhilePaused = true;
        AudioMixer::Instance().Play(click);
    }
}

void ButtonClickFeedbacks::OnPointerUp(PointerEventData&) {
    // Interactability is not checked here, so a button locked while pressed still returns to full
    // size.
    Tweens::Kill(GetTransform());
    Tweens::Scale(GetTransform(), Vector3::One(), ReleaseSeconds).SetEase(Ease::OutBack, ReleaseOvershoot);
}

void ButtonClickFeedbacks::OnDisable() {
    Tweens::Kill(GetTransform());
    // Full size means a scale of exactly one, whatever scale was authored.
    GetTransform().SetLocalScale(Vector3::One());
}

}  // namespace Brindle::Scripts::UI
