#pragma once
// Rays from a perspective camera through a point of the screen, for picking with Raycast. The
// camera looks along its +z with +y up; the ray starts on the near plane.
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct CameraPose {
    Vector3 Position{};
    Quaternion Rotation{};
    float VerticalFieldOfView = 60.0f;  // degrees
    float Aspect = 16.0f / 9.0f;        // width / height
    float NearClip = 0.3f;              // metres
};

// `viewport` is (0, 0) at the bottom-left of the view and (1, 1) at the top-right.
Ray ViewportPointToRay(const CameraPose& camera, Vector2 viewport);
// `screenPoint` is in pixels from the bottom-left of a screen of `screenSize` pixels (the pointer's
// convention). A degenerate screen size gives the ray through the centre.
Ray ScreenPointToRay(const CameraPose& camera, Vector2 screenPoint, Vector2 screenSize);

}  // namespace Engine
