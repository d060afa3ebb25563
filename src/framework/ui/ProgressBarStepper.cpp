/*
 * Keeps a step total, a filled count and the divider objects, and derives the fill fraction from
 * the two counts. Changing the total rebuilds the dividers and redraws the bar through HandleBar,
 * while changing the filled count only redraws.
 */
#include "framework/ui/ProgressBarStepper.h"

#include "framework/ui/ProgressBar.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

void ProgressBarStepper::RemapReferences(const ReferenceMap& map) {
    map.RemapInPlace(FilledImage);
    map.RemapInPlace(EdgeIcon);
    for (auto& s : _steppers) map.RemapInPlace(s);
}

// Starts over as an empty bar of one step, so counts set before Awake are lost and have to be set
// after it.
void ProgressBarStepper::Awake() {
    _stepCount = 1;
    PutSteppers();
    _filledStepCount = 0;
    _fillAmount = 0.0f;
    HandleBar(FilledImage.Get(), ShowIconOnEdge, EdgeIcon.Get(), _fillAmount);
}

void ProgressBarStepper::RecomputeFill() {
    // 3 of 4 steps give 0.75 and 5 of 4 give 1.25, which is kept as it is and limited only for
    // drawing.
    _fillAmount = _stepCount > 0 ? static_cast<float>(_filledStepCount) / static_cast<float>(_stepCount) : 0.0f;
    HandleBar(FilledImage.Get(), ShowIconOnEdge, EdgeIcon.Get(), _fillAmount);
}

void ProgressBarStepper::SetTotalStepCount(int count) {
    _stepCount = count;
    PutSteppers();
    RecomputeFill();
}

void ProgressBarStepper::SetFilledStepCount(int count) {
    _filledStepCount = count;
    RecomputeFill();
}

void ProgressBarStepper::ClearSteppers() {
    for (auto it = _steppers.rbegin(); it != _steppers.rend(); ++it) {
        if (RectTransform* divider = it->Get()) {
            SceneObject& o = divider->Owner();
            o.SetActive(false);  // gone from view at once; destroyed at the end of the frame
            if (World* w = o.GetWorld()) w->Destroy(o);
        }
    }
    _steppers.clear();
}

void ProgressBarStepper::PutSteppers() {
    ClearSteppers();
    Image* image = FilledImage.Get();
    const Template* divider = StepperPrefab.Get();
    // A total of 1 or less needs no divider; the old ones are already cleared by now.
    if (!image || !divider || _stepCount <= 1 || !HasOwner()) return;
    World* world = Owner().GetWorld();
    if (!world) return;
    const RectTransform* bar = image->GetRectTransform();
    const float width = bar ? bar->Width() : 0.0f;
    // A width of 200 and 4 steps put dividers at 50, 100 and 150; neither end of the bar gets one.
    for (int i = 1; i < _stepCount; ++i) {
        SceneObject& copy = world->Instantiate(divider->Root(), &image->GetTransform());
        RectTransform* rt = copy.GetComponent<RectTransform>();
        if (!rt) rt = &copy.AddComponent<RectTransform>();
        rt->SetAnchoredPosition({width * static_cast<float>(i) / static_cast<float>(_stepCount), 0.0f});
        _steppers.emplace_back(rt);
    }
}

}  // namespace Brindle::Scripts::UI
