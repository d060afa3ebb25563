/*
 * Randomises an object on enable: one component redraws chosen rotation angles, the other picks
 * which direct child is active.
 */
#include "framework/effects/RandomAnimators.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

void RandomRotation::OnEnable() {
    if (RandomizeOnEnable) Randomize();
}

void RandomRotation::Randomize() {
    if (Sensitivity <= 0) return;
    const float step = static_cast<float>(Sensitivity);
    Vector3 e = GetTransform().EulerAngles();
    // Rounds down to a whole step: with step 90 a draw of 200 gives floor(2.22) = 2, so 180
    // degrees.
    auto draw = [step] { return step * std::floor(Random::Range(0.0f, 360.0f) / step); };
    if (X) e.x = draw();
    if (Y) e.y = draw();
    if (Z) e.z = draw();
    GetTransform().SetEulerAngles(e);
}

void RandomChildOnEnable::ActivateRandomChild() {
    const auto& children = Owner().Children();
    if (children.empty()) return;
    const int k = Random::Range(0, static_cast<int>(children.size()));
    // Visits each child, so the one left active last time is switched off in the same pass.
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == k);
}

}  // namespace Brindle::Scripts::Utilities
