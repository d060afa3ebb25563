#pragma once
// Authoring helper: gives the humanoid skeleton under this object's animation controller its
// ragdoll (a body, a capsule collider and a joint on each of the fifteen bones, TotalMass shared
// by bone) and fills the RagdollController's part list. `arcade-tool run FILE OBJECT RagdollBuilder
// Build` stores the result in the content file.
#include "platform/core/Component.h"

namespace Brindle::Scripts::Utilities {

class RagdollBuilder : public Engine::Component {
public:
    float TotalMass = 70.0f;  // kg

    void Build();
};

}  // namespace Brindle::Scripts::Utilities
