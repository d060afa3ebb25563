/*
 * Turns pointer events and the interactable flag into a pressed state, a tint and OnClick calls.
 * State changes end in RefreshTint, which derives the colour afresh from the flags.
 */
#include "platform/ui/Button.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine {

void Button::SetInteractable(bool value) {
    _interactable = value;
    // Drops a held press, so re-enabling the button before release does not bring PressedColor
    // back.
    if (!value) _pressed = false;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDisable() {
    _pressed = false;
    RefreshTint();
}

void Button::RefreshTint() {
    if (!HasOwner()) return;
    Graphic* g = TargetGraphic.Get();
    if (!g) g = Owner().GetComponent<Graphic>();
    if (!g) return;
    // Leaves out the active and enabled test of IsInteractable, so OnDisable restores NormalColor
    // when flag and groups allow.
    const bool interactable = _interactable && CanvasGroup::AllowsInteraction(Owner());
    g->Tint = !interactable ? DisabledColor : (_pressed ? PressedColor : NormalColor);
}

void Button::RemapReferences(const ReferenceMap& map) { map.RemapInPlace(TargetGraphic); }

}  // namespace Engine
