#pragma once
// A clickable UI element: OnClick runs when a press and release both land on it while it is
// interactable (its own flag and every canvas group above it). Tints its target graphic.
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    ResponseList OnClick;
    // The graphic tinted by the button state; empty: the Graphic on the same object.
    Ref<Graphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool value);
    // Its own flag, enabled on an active object, and allowed by the canvas groups above.
    bool IsInteractable() const;

    // Runs OnClick as a click would (when interactable).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void RefreshTint();
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine
