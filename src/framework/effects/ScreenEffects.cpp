/*
 * Tints a full-screen image with tweens and uses its RaycastTarget flag as the touch block. Start
 * clears the flag, Fade raises it until its tween completes or is killed, and Flash clears it.
 * Flash and Fade each kill the image's running tweens first, so the newest effect wins.
 */
#include "framework/effects/ScreenEffects.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/tween/ColorTweens.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

void ScreenEffects::Start() {
    if (Image* image = ScreenEffectImage.Get()) image->RaycastTarget = false;
}

bool ScreenEffects::IsBlockingTouches() const {
    const Image* image = ScreenEffectImage.Get();
    return image && image->RaycastTarget;
}

void ScreenEffects::Flash(Color color, float maxAlpha, float duration) {
    Image* image = ScreenEffectImage.Get();
    if (!image) {
        WarnOnce("ScreenEffects has no ScreenEffectImage; screen flashes are skipped");
        return;
    }
    Tweens::Kill(*image);
    image->RaycastTarget = false;  // a fade cut short must not leave the screen blocked
    image->SetColor(color.WithAlpha(maxAlpha));
    Tweens::Color(*image, Color::Clear(), std::max(duration, 0.0f));
}

void ScreenEffects::Fade(Color color, float duration) {
    Image* image = ScreenEffectImage.Get();
    if (!image) {
        WarnOnce("ScreenEffects has no ScreenEffectImage; screen fades are skipped");
        return;
    }
    // Must come before the flag is raised: an earlier fade's OnKill callback clears RaycastTarget
    // and would unblock the new fade.
    Tweens::Kill(*image);
    image->RaycastTarget = true;
    image->SetColor(Color::Clear());
    Ref<Image> target(image);
    auto unblock = [target] {
        if (Image* i = target.Get()) i->RaycastTarget = false;
    };
    // Two loops of half the time each: a duration of 1 gives 0.5 s to the colour and 0.5 s back.
    Tweens::Color(*image, color, std::max(duration, 0.0f) * 0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(unblock)
        .OnKill(unblock);
}

}  // namespace Brindle::Scripts::Utilities
