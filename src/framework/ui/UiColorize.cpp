/*
 * Shades of a base colour are written to an image or a gradient, which is looked up on the same
 * object when no reference is held. The group overwrites the base colour of the components below
 * it, then has them recolour themselves.
 */
#include "framework/ui/UiColorize.h"

#include <vector>

#include "framework/ui/ColorExtensions.h"
#include "platform/core/SceneObject.h"

namespace Brindle::Scripts::UI {

using namespace Engine;
using Extensions::ColorExtensions;

void UIColorize::ApplyColor() {
    if (!ColorImage && HasOwner()) ColorImage = Owner().GetComponent<Image>();
    Image* image = ColorImage.Get();
    if (!image) return;
    image->SetColor(ColorExtensions::GetShadedColor(UiColor, Shade).WithAlpha(1.0f));
}

void UiColorizeGradient::Awake() { _gradient = Owner().GetComponent<UIGradient>(); }

void UiColorizeGradient::ApplyColors() {
    // Repeats the Awake lookup, since the group also reaches inactive objects, whose Awake may not
    // have run.
    if (!_gradient && HasOwner()) _gradient = Owner().GetComponent<UIGradient>();
    UIGradient* gradient = _gradient.Get();
    if (!gradient) return;
    gradient->LinearColor1 = ColorExtensions::GetShadedColor(UiColor, TopShade).WithAlpha(TopAlpha);
    gradient->LinearColor2 = ColorExtensions::GetShadedColor(UiColor, BottomShade).WithAlpha(BottomAlpha);
}

void UiColorizeGroup::ApplyColors() {
    if (!HasOwner()) return;
    for (UIColorize* c : Owner().GetComponentsInChildren<UIColorize>(/*includeInactive=*/true)) {
        c->UiColor = UiColor;
        // A disabled one recolours itself in OnEnable from the UiColor just stored.
        if (c->IsActiveAndEnabled()) c->ApplyColor();
    }
    for (UiColorizeGradient* g : Owner().GetComponentsInChildren<UiColorizeGradient>(/*includeInactive=*/true)) {
        g->UiColor = UiColor;
        // Gradients are recoloured even while hidden, as they have no OnEnable to do it later.
        g->ApplyColors();
    }
}

}  // namespace Brindle::Scripts::UI
