/*
 * Runs a timed demo over three props: each frame Update advances one clock, bursts the crate by
 * time or touch, passes touches after the burst to the walker, and sizes the box from the same
 * clock.
 */
#include "framework/physics/PropsShowcase.h"

#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/math/Scalar.h"

namespace Brindle::Scripts::Utilities {

void PropsShowcase::RemapReferences(const Engine::ReferenceMap& map) {
    Component::RemapReferences(map);
    Crate = map.Remap(Crate);
    Box = map.Remap(Box);
    Walker = map.Remap(Walker);
}

// The flag is set even when Crate is empty, so later touches still reach the walker.
void PropsShowcase::Explode() {
    _exploded = true;
    FractureObject* crate = Crate.Get();
    if (!crate) return;
    // From just below the middle, so the pieces fly up and out.
    const Engine::Vector3 origin = crate->GetTransform().Position() + Engine::Vector3{0.0f, 0.2f, 0.0f};
    crate->Explode(origin, ExplosionForce, ExplosionRadius);
}

void PropsShowcase::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    _time += dt;
    const bool touched = GetWorld().GetInput().GetMouseButtonDown(0);
    if (!_exploded && (_time >= ExplodeAfter || touched)) {
        Explode();
    } else if (touched) {
        // Being the else branch, this keeps the touch that bursts the crate from also hitting the
        // walker.
        if (RagdollShowcase* walker = Walker.Get()) walker->Hit();
    }
    if (NineSliceCube* box = Box.Get(); box && BreathPeriod > 0.0f) {
        // With a period of 4, _time 0 gives t = 0 (SmallSize), 1 gives 0.5 and 2 gives 1
        // (LargeSize).
        const float t = 0.5f - 0.5f * Engine::PortableMath::Cos(_time * 2.0f * Engine::Pi / BreathPeriod);
        box->Size = SmallSize + (LargeSize - SmallSize) * t;
        // Size is a plain field, so the bones need this call to follow it.
        box->UpdateBonePositions();
    }
}

}  // namespace Brindle::Scripts::Utilities
