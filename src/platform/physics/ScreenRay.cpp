/*
 * Turns pixels into 0..1 viewport coordinates, then into a camera-space direction that the
 * camera's rotation carries into the world.
 */
#include "platform/physics/ScreenRay.h"

#include <cmath>

#include "platform/math/PortableMath.h"

namespace Engine {

Ray ViewportPointToRay(const CameraPose& camera, Vector2 viewport) {
    const float tanHalf = Engine::PortableMath::Tan(camera.VerticalFieldOfView * 0.5f * Engine::DegToRad);
    const float aspect = camera.Aspect > 0.0f && std::isfinite(camera.Aspect) ? camera.Aspect : 1.0f;
    // Direction through the point at unit depth in camera space.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect, (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    // Since local.z is 1, scaling by NearClip lands exactly on the near plane.
    const Vector3 origin = camera.Position + camera.Rotation * (local * camera.NearClip);
    return Ray(origin, camera.Rotation * local);
}

Ray ScreenPointToRay(const CameraPose& camera, Vector2 screenPoint, Vector2 screenSize) {
    // The negated tests also catch a NaN size, which would pass a plain <= 0 check.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return ViewportPointToRay(camera, {0.5f, 0.5f});
    return ViewportPointToRay(camera, {screenPoint.x / screenSize.x, screenPoint.y / screenSize.y});
}

}  // namespace Engine
