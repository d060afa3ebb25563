#pragma once
// Authoring helper for FractureObject: cuts the solid model's box into fragments with planes
// across each axis (jittered, so the pieces differ) and puts them under FracturesRoot, each a box
// model of its own. `arcade-tool run FILE OBJECT FractureCutter Cut` stores them in the content.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace Brindle::Scripts::Utilities {

class FractureCutter : public Engine::Component {
public:
    int CutsX = 2;  // planes across each axis: CutsX + 1 pieces along x
    int CutsY = 2;
    int CutsZ = 2;
    float Jitter = 0.25f;  // how far a plane may stray from even spacing, as a share of a cell
    int Seed = 1;
    Engine::Ref<Engine::Material> FragmentMaterial;

    // Replaces the fragments under the FractureObject's FracturesRoot.
    void Cut();
};

}  // namespace Brindle::Scripts::Utilities
