#pragma once
// The editor's own view: a camera that circles a focus point. Orbit turns it around the focus,
// pan slides the focus across the view, zoom moves it nearer or farther, and framing puts a box
// (the selection's) in the middle of the view at a distance that shows all of it.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Arcade {

class EditorCamera {
public:
    static constexpr float MinDistance = 0.5f;    // metres
    static constexpr float MaxDistance = 500.0f;  // metres
    static constexpr float MaxPitch = 89.0f;      // degrees above or below the horizon

    Engine::Vector3 Focus{0, 0, 0};
    float Yaw = -35.0f;   // degrees around the vertical (0: looking along +z)
    float Pitch = 35.0f;  // degrees, looking down when positive
    float Distance = 24.0f;

    // Degrees to turn by.
    void Orbit(float yawDegrees, float pitchDegrees);
    // Slides the focus by a pointer movement of `pixels` on a view `viewHeight` pixels tall
    // (the point under the pointer at the focus depth stays under it).
    void Pan(Engine::Vector2 pixels, float viewHeight, float fieldOfView);
    // Positive steps come nearer (each a tenth of the distance).
    void Zoom(float steps);
    // Centres the box and backs off until it fits a view of `fieldOfView` degrees.
    void Frame(Engine::Vector3 min, Engine::Vector3 max, float fieldOfView);

    Engine::Quaternion Rotation() const;
    Engine::Vector3 Position() const;
    void ApplyTo(Engine::Transform& transform) const;
};

}  // namespace Arcade
