/*
 * Finds cameras through the world's registry and converts points between world, viewport and
 * screen. Screen conversions go through viewport coordinates, and those through the view and
 * projection settings, so each step has an inverse that must stay in agreement with it. Matrices
 * are worked out afresh on each call from the transform and the screen size.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"

namespace Engine {

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

Camera* Camera::Main(const World& world) {
    return world.Registry().Find<Camera>([](const Camera& c) { return c.IsMain || c.Owner().HasTag("MainCamera"); });
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
    std::vector<Camera*> out;
    world.Registry().Collect(out);
    return out;
}

Vector2 Camera::ScreenSize() const {
    World* w = HasOwner() ? Owner().GetWorld() : nullptr;
    if (!w) w = World::Current();
    Vector2 s = w ? Vector2{w->GetInput().ScreenWidth(), w->GetInput().ScreenHeight()} : Vector2{1080, 1920};
    // At least one pixel each way, so that Aspect and ScreenToViewportPoint never divide by zero.
    if (s.x < 1) s.x = 1;
    if (s.y < 1) s.y = 1;
    return s;
}

float Camera::Aspect() const {
    const Vector2 s = ScreenSize();
    return s.x / s.y;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    if (!HasOwner()) return Matrix4x4::Identity();
    const Transform& t = GetTransform();
    // Unit scale keeps the object's own scale out of the view, so view-space z stays a distance in
    // world units.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    return Orthographic ? Matrix4x4::Ortho(OrthographicSize, Aspect(), NearClipPlane, FarClipPlane)
                        : Matrix4x4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float w = 1.0f;
    Vector3 clip = ProjectionMatrix().MultiplyPointHomogeneous(view, w);
    // Avoids dividing by zero for a point whose clip w vanishes, at the cost of very large
    // coordinates.
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    // z is the view-space distance, not the clip depth, because ViewportToWorldPoint needs it to
    // undo the projection.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfH = OrthographicSize;
    // Half the view height at that distance: with a 60 degree field of view and z = 10 it is about
    // 5.77, so viewport y = 1 lies 5.77 above the axis.
    if (!Orthographic) halfH = viewport.z * Engine::PortableMath::Tan(FieldOfView * Engine::DegToRad * 0.5f);
    const float halfW = halfH * Aspect();
    const Vector3 view{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z};
    return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Vector2 s = ScreenSize();
    return {screen.x / s.x, screen.y / s.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Vector2 s = ScreenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
    // Orthographic rays are all parallel to the forward axis. Without an owner, the fallbacks here
    // and below match the identity matrix that placed nearPoint.
    if (Orthographic) return Ray(nearPoint, HasOwner() ? GetTransform().Forward() : Vector3::Forward());
    const Vector3 eye = HasOwner() ? GetTransform().Position() : Vector3::Zero();
    return Ray(nearPoint, nearPoint - eye);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::RemapReferences(const ReferenceMap& map) {
    // Stack is the only field of this class that refers to other components.
    for (Ref<Camera>& c : Stack) map.RemapInPlace(c);
}

}  // namespace Engine
