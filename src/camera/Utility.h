#pragma once
// Toolbox of transform, curve and colour operations used by the camera behaviours and UI code.
// Every turning operation advances by the frame delta times `speed`, whichever loop calls it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Transform;
class RectTransform;
}  // namespace Engine

class Utility {
public:
    // Axis of an operation; any other value makes the axis-dependent operations do nothing (or,
    // for LookAt, keep the whole direction).
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    Utility() = delete;

    // Turns `trans` towards `target` (the direction's `axis` component dropped, then `offset` Euler
    // degrees applied on top). A zero direction (closer than 1e-5) leaves the rotation alone.
    static void LookAt(Engine::Transform& trans, const Engine::Transform& target, Engine::Vector3 offset, float speed,
                       Axis axis);
    // The same towards a point, with no offset and no zero-direction guard.
    static void LookAt(Engine::Transform& trans, Engine::Vector3 target, float speed, Axis axis);
    static void LookAt(Engine::Transform& trans, Engine::Quaternion target, float speed);
    // Turns `trans` towards the target's rotation with `offset` Euler degrees applied on top.
    static void FollowRotation(Engine::Transform& trans, const Engine::Transform& target, Engine::Vector3 offset,
                               float speed);
    // Spins one local Euler angle by `speed` degrees per second (wrapped below 360).
    static void ObjectRotator(Engine::Transform& trans, float speed, Axis axis);
    // Spins one local Euler angle on top of `offset`; the other two angles come from `offset`.
    // On Z the z offset is not added.
    static void ObjectRotator(Engine::Transform& trans, float speed, Axis axis, Engine::Vector3 offset);
    // Places an edge marker at the fill level of a bar along X or Y of the fill image's rectangle.
    static void FollowAnchoredPosition(Engine::RectTransform& edgeRect, float fillAmount,
                                       const Engine::RectTransform& fillAmountImage, float endMargin, Axis axis);

    // 0..360 to -180..180: angles above 180 lose 360.
    static float ConvertAngle(float angle);
    // Maps OldValue from OldRange onto NewRange, not clamped. An empty old range gives NewRange.x.
    static float Remap(float OldValue, Engine::Vector2 OldRange, Engine::Vector2 NewRange);

    static Engine::Vector3 CalculateLinearCurve(float t, Engine::Vector3 start, Engine::Vector3 end);
    // Quadratic Bezier point.
    static Engine::Vector3 CalculateBazierCurve(float t, Engine::Vector3 start, Engine::Vector3 mid,
                                                Engine::Vector3 end);
    // Cubic Bezier point.
    static Engine::Vector3 CalculateCubicCurve(float t, Engine::Vector3 start, Engine::Vector3 mid1,
                                               Engine::Vector3 mid2, Engine::Vector3 end);

    // Point lists of smoothPoints + 1 points at t = i / smoothPoints (the end transform's position is
    // read for every point). smoothPoints 0 gives the end point alone; a negative count gives none.
    // The arcs' control points lie at x = 0, at the end's height plus bazierCurveHeight.
    static std::vector<Engine::Vector3> CalculateBeziarCurve(Engine::Vector3 StartPosition,
                                                             const Engine::Transform& EndPosition, int smoothPoints,
                                                             float bazierCurveHeight);
    static std::vector<Engine::Vector3> CalculateCubicBeziarCurve(Engine::Vector3 StartPosition,
                                                                  const Engine::Transform& EndPosition,
                                                                  int smoothPoints, float bazierCurveHeight);
    static std::vector<Engine::Vector3> CalculateLinearCurve(Engine::Vector3 StartPosition,
                                                             const Engine::Transform& EndPosition, int smoothPoints);
    static std::vector<Engine::Vector3> CalculateLinearCurve(Engine::Vector3 StartPosition, Engine::Vector3 EndPosition,
                                                             int smoothPoints);

    // Component-wise mean, alpha included; no colours give transparent black.
    static Engine::Color CombineColors(std::span<const Engine::Color> aColors);
    // Scales r, g and b by 2^HDRIntensity; alpha becomes 1.
    static Engine::Color ConvertHDRColor(float HDRIntensity, Engine::Color color);
    // Short number text with a scale word: 1500 -> "1.5K", 12345678 -> "1.2345678M" (M is ten
    // million), 999 -> "999". Digits are not limited; "." is the decimal point.
    static std::string AbbreviateNumber(float number);
};
