/*
 * Shows or hides one picture, at once or by tweening its scale. Both setters stop the running
 * tween and then record the new target, which IsFull reports from then on, even while the picture
 * is still shrinking. Without a FullImage they return and record nothing.
 */
#include "framework/ui/UseCountIcon.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

void UseCountIcon::RemapReferences(const ReferenceMap& map) { map.RemapInPlace(FullImage); }

bool UseCountIcon::IsFull() const {
    if (*_stateKnown) return *_wantFull;
    const SceneObject* full = FullImage.Get();
    return full && full->ActiveSelf();
}

void UseCountIcon::KillAnimation() {
    _animation->Kill();
    _animation = Tween{};
}

void UseCountIcon::SetFullImmediate(bool flag) {
    SceneObject* full = FullImage.Get();
    if (!full) return;
    // Read before _wantFull is overwritten; afterwards it would just equal flag.
    const bool was = IsFull();
    KillAnimation();
    _stateKnown = true;
    _wantFull = flag;
    if (flag) {
        // Also settles an icon caught half-way through a shrink.
        if (!was || !full->ActiveSelf() || full->GetTransform().LocalScale() != Vector3::One()) {
            full->SetActive(true);
            full->GetTransform().SetLocalScale(Vector3::One());
        }
    } else if (full->ActiveSelf()) {
        full->SetActive(false);
    }
}

void UseCountIcon::SetFullAnimated(bool flag) {
    SceneObject* full = FullImage.Get();
    // Asking again for the state already under way lets its tween run on instead of restarting it.
    if (!full || IsFull() == flag) return;
    KillAnimation();
    _stateKnown = true;
    _wantFull = flag;
    Transform& t = full->GetTransform();
    if (flag) {
        // Zero before activation, so the picture does not appear at its old size first.
        t.SetLocalScale(Vector3::Zero());
        full->SetActive(true);
        _animation = Tweens::Scale(t, Vector3::One(), AnimationSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    } else {
        // The callback holds a Ref and tests it, since the picture may be gone when the shrink
        // ends.
        Ref<SceneObject> picture(full);
        _animation = Tweens::Scale(t, Vector3::Zero(), AnimationSeconds)
                         .SetEase(Ease::InBack)
                         .SetOwner(*this)
                         .OnComplete([picture] {
                             if (SceneObject* p = picture.Get()) p->SetActive(false);
                         });
    }
}

}  // namespace Brindle::Scripts::UI
