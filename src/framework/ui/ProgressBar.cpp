#include "framework/ui/ProgressBar.h"

#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

void HandleBar(Image* filledImage, bool showIconOnEdge, RectTransform* edgeIcon, float fillAmount) {
    if (!filledImage) return;
    // Fill values above 1 (a stepper past its total) or not numbers draw as a full or empty bar.
    const float fill = std::isfinite(fillAmount) ? Engine::Clamp01(fillAmount) : 0.0f;
    if (edgeIcon && edgeIcon->Owner().ActiveSelf() != showIconOnEdge) edgeIcon->Owner().SetActive(showIconOnEdge);
    if (filledImage->GetFillAmount() != fill) filledImage->SetFillAmount(fill);
    if (!showIconOnEdge || !edgeIcon) return;
    const RectTransform* bar = filledImage->GetRectTransform();
    if (!bar) return;
    // From the bar's centre towards the end the fill grows from (the right or top origin mirrors it).
    const float along = filledImage->FillOrigin == 1 ? 0.5f - fill : fill - 0.5f;
    switch (filledImage->GetFillMethod()) {
        case FillMethod::Horizontal: edgeIcon->SetAnchoredPosition({along * bar->Width(), 0.0f}); break;
        case FillMethod::Vertical: edgeIcon->SetAnchoredPosition({0.0f, along * bar->Height()}); break;
        default: break;
    }
}

void ProgressBar::RemapReferences(const ReferenceMap& map) {
    map.RemapInPlace(FilledImage);
    map.RemapInPlace(EdgeIcon);
}

void ProgressBar::SetProgress(float value) {
    _fillAmount = std::isfinite(value) ? Engine::Clamp01(value) : 0.0f;
    Refresh();
}

}  // namespace Brindle::Scripts::UI
