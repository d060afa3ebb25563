/*
 * The view is kept as focus, yaw, pitch and distance; rotation and position are worked out from
 * them on each call, and ApplyTo hands the result to a transform.
 */
#include "EditorCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace Arcade {

using namespace Engine;

namespace {
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
}

void EditorCamera::Orbit(float yawDegrees, float pitchDegrees) {
    Yaw = std::fmod(Yaw + yawDegrees, 360.0f);
    Pitch = std::clamp(Pitch + pitchDegrees, -MaxPitch, MaxPitch);
}

void EditorCamera::Pan(Vector2 pixels, float viewHeight, float fieldOfView) {
    if (viewHeight <= 0.0f) return;
    // Metres per pixel at the focus depth.
    const float perPixel = 2.0f * Distance * std::tan(fieldOfView * 0.5f * DegreesToRadians) / viewHeight;
    const Quaternion r = Rotation();
    Focus = Focus - r * Vector3::Right() * (pixels.x * perPixel) - r * Vector3::Up() * (pixels.y * perPixel);
}

// Steps multiply, so zooming feels alike at any distance: from 24, one step gives 21.6 and two
// give 19.44.
void EditorCamera::Zoom(float steps) {
    Distance = std::clamp(Distance * std::pow(0.9f, steps), MinDistance, MaxDistance);
}

void EditorCamera::Frame(Vector3 min, Vector3 max, float fieldOfView) {
    Focus = (min + max) * 0.5f;
    const float radius = std::max((max - min).Magnitude() * 0.5f, 0.25f);
    // At least one degree, so the sine below is never zero. With a 60 degree view and a radius of
    // 1, the distance is 1 / 0.5 * 2 = 4.
    const float half = std::max(fieldOfView, 1.0f) * 0.5f * DegreesToRadians;
    // Room around the box: it should fill about half the view.
    Distance = std::clamp(radius / std::sin(half) * 2.0f, MinDistance, MaxDistance);
}

Quaternion EditorCamera::Rotation() const { return Quaternion::Euler(Pitch, Yaw, 0.0f); }

Vector3 EditorCamera::Position() const { return Focus - Rotation() * Vector3::Forward() * Distance; }

void EditorCamera::ApplyTo(Transform& transform) const { transform.SetPositionAndRotation(Position(), Rotation()); }

}  // namespace Arcade
