#pragma once
// Drives the props sample: the crate bursts after ExplodeAfter seconds (or at the first touch of
// the screen, whichever comes first), the nine-slice cube breathes between two sizes keeping its
// bevels, and every later touch knocks the walker over.
#include "framework/physics/FractureObject.h"
#include "framework/physics/NineSliceCube.h"
#include "framework/physics/RagdollShowcase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace Brindle::Scripts::Utilities {

class PropsShowcase : public Engine::Component {
public:
    Engine::Ref<FractureObject> Crate;
    Engine::Ref<NineSliceCube> Box;
    Engine::Ref<RagdollShowcase> Walker;
    float ExplodeAfter = 3.0f;      // seconds
    float ExplosionForce = 300.0f;  // newtons at the centre, for one physics step
    float ExplosionRadius = 3.0f;   // metres
    Engine::Vector3 SmallSize{1.5f, 0.6f, 1.0f};
    Engine::Vector3 LargeSize{4.0f, 1.4f, 2.0f};
    float BreathPeriod = 4.0f;  // seconds from small to large and back

    void Update() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

    bool Exploded() const { return _exploded; }

private:
    void Explode();

    float _time = 0.0f;
    bool _exploded = false;
};

}  // namespace Brindle::Scripts::Utilities
