#pragma once
// The scene's sun: a directional light shining along its object's forward axis, with a soft
// shadow map, and the hemisphere ambient light (sky colour from above, ground colour from below).
// The front end draws with the first enabled one; without any it uses these defaults.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Engine {

class DirectionalLight final : public Component {
public:
    Color LightColor{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 0.8f;
    bool Shadows = true;
    float ShadowStrength = 0.6f;   // 0: no darkening in shadow, 1: shadowed parts get ambient only
    float ShadowDistance = 26.0f;  // metres around the camera's focus covered by the shadow map
    Color SkyColor{0.72f, 0.80f, 0.92f, 1.0f};
    Color GroundColor{0.42f, 0.38f, 0.30f, 1.0f};
    float AmbientIntensity = 0.5f;
};

}  // namespace Engine
