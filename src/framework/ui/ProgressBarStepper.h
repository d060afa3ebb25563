#pragma once
// A bar of filled steps out of a total, with a divider between the steps (copies of a divider
// template placed under the bar image) and an optional edge icon. The fill is filled / total and
// may pass 1; it is drawn limited to 0..1. A total of 0 or less shows an empty bar.
#include <vector>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Scripts::UI {

class ProgressBarStepper : public Engine::Component {
public:
    // The divider; its anchors should sit at the left middle of the bar.
    Engine::Ref<Engine::Template> StepperPrefab;
    Engine::Ref<Engine::Image> FilledImage;
    bool ShowIconOnEdge = false;
    Engine::Ref<Engine::RectTransform> EdgeIcon;

    void Awake() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

    // Rebuilds the dividers and recomputes the fill from the filled step count.
    void SetTotalStepCount(int count);
    void SetFilledStepCount(int count);
    // Replaces the dividers with `total - 1` new ones at i / total of the bar's width.
    void PutSteppers();
    // Destroys the dividers this bar placed (other children of the image, such as an edge icon, stay).
    void ClearSteppers();

    int StepCount() const { return _stepCount; }
    int FilledStepCount() const { return _filledStepCount; }
    float FillAmount() const { return _fillAmount; }
    const std::vector<Engine::Ref<Engine::RectTransform>>& Steppers() const { return _steppers; }

private:
    void RecomputeFill();
    float _fillAmount = 0.0f;
    int _stepCount = 1;
    int _filledStepCount = 0;
    std::vector<Engine::Ref<Engine::RectTransform>> _steppers;
};

}  // namespace Brindle::Scripts::UI
