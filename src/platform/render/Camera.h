#pragma once
// A camera: where the world is seen from, and the conversions between world, viewport and screen
// coordinates. Viewport coordinates run 0..1 from the bottom-left of the screen; screen
// coordinates are pixels from the bottom-left; z in both is the distance along the camera's
// forward axis (+z of its transform). Aspect comes from the screen size in Input.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"

namespace Engine {

class World;

enum class CameraClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };
// Base cameras draw the world; overlay cameras are drawn on top of the base camera that stacks them.
enum class CameraRenderType { Base = 0, Overlay = 1 };

class Camera final : public Component {
public:
    float FieldOfView = 60.0f;     // vertical, degrees
    float NearClipPlane = 0.3f;    // world units
    float FarClipPlane = 1000.0f;  // world units
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  // half the view height in world units
    Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    CameraRenderType RenderType = CameraRenderType::Base;
    // Marks the main camera (as does the tag "MainCamera" on its object).
    bool IsMain = false;
    // Layers drawn (bit per layer).
    uint32_t CullingMask = 0xFFFFFFFFu;
    // Overlay cameras drawn after this one, in order; the UI camera is the first.
    std::vector<Ref<Camera>> Stack;

    // The main camera of the current world (World::Current()), or null.
    static Camera* Main();
    // First enabled camera on an active object flagged IsMain or tagged "MainCamera" (the
    // first enabled, when several are).
    static Camera* Main(const World& world);
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> AllCameras(const World& world);

    // Width over height of the screen (from the world's Input; 1080 x 1920 without a world).
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (perspective: away from the camera position).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void RemapReferences(const ReferenceMap& map) override;

private:
    Vector2 ScreenSize() const;
};

}  // namespace Engine
