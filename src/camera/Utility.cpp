/*
 * Turns and spins transforms, places an edge marker along a bar, samples curves into point lists,
 * mixes colours and formats numbers. The turning methods keep no state of their own: a call reads
 * the transform's present rotation, blends or advances it by the frame delta times speed and
 * writes it back, so the motion comes from repeated calls. The curve list methods differ only in
 * the point function they hand to SampleCurve, which owns the spacing of t and the handling of
 * small counts. AbbreviateNumber picks a scale from a table and leaves the digits to GeneralText.
 */
#include "camera/Utility.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "camera/detail/FrameDelta.h"
#include "platform/core/Transform.h"
#include "platform/math/PortableMath.h"
#include "platform/math/Scalar.h"
#include "platform/ui/RectTransform.h"

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Below this squared length a look direction is treated as zero (the square of 0.00001).
constexpr float ZeroDirectionSqr = 9.9999994e-11f;

// Works on its own copy, so the caller's vector keeps its values: dropping Y turns (3, 4, 5) into
// the level direction (3, 0, 5).
Vector3 DropAxis(Vector3 d, Utility::Axis axis) {
    switch (axis) {
        case Utility::Axis::X: d.x = 0.0f; break;
        case Utility::Axis::Y: d.y = 0.0f; break;
        case Utility::Axis::Z: d.z = 0.0f; break;
    }
    return d;
}

// The remainder that keeps the sign of the dividend (a negative spin stays negative).
float Mod360(float v) { return std::fmod(v, 360.0f); }

// General number text with at most `digits` significant digits: fixed notation for decimal
// exponents from -5 (exclusive) up to `digits` (exclusive), else "1.5E+15" / "1E-05".
std::string GeneralText(double value, int digits) {
    // The G format would spell these values "NAN" and "INF", so they are handled before any
    // formatting.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*G", digits, value);
    std::string text(buffer.data());
    // Negative zero prints as "-0"; replacing it makes both zeros read the same.
    if (text == "-0") text = "0";
    return text;
}

// Largest scale first; note that "M" is ten million.
constexpr std::array<std::pair<double, const char*>, 6> Abbreviations{{
    {1e18, "QT"},
    {1e15, "QD"},
    {1e12, "T"},
    {1e9, "B"},
    {1e7, "M"},
    {1e3, "K"},
}};

}  // namespace

void Utility::LookAt(Transform& trans, const Transform& target, Vector3 offset, float speed, Axis axis) {
    const Vector3 d = DropAxis(target.Position() - trans.Position(), axis);
    // Tested after the axis is dropped, so with Y dropped a target straight above or below also
    // counts as a zero direction.
    if (d.SqrMagnitude() < ZeroDirectionSqr) return;
    const float t = CameraDetail::FrameDelta(trans) * speed;
    // The offset is multiplied on the right, so it turns about the axes of the look rotation, not
    // the world's. With speed 10 and a frame delta of 0.02, t is 0.2, a fifth of the remaining
    // turn.
    trans.SetRotation(Quaternion::Slerp(trans.Rotation(), Quaternion::LookRotation(d) * Quaternion::Euler(offset), t));
}

void Utility::LookAt(Transform& trans, Vector3 target, float speed, Axis axis) {
    const Vector3 d = DropAxis(target - trans.Position(), axis);
    const float t = CameraDetail::FrameDelta(trans) * speed;
    trans.SetRotation(Quaternion::Slerp(trans.Rotation(), Quaternion::LookRotation(d), t));
}

void Utility::LookAt(Transform& trans, Quaternion target, float speed) {
    trans.SetRotation(Quaternion::Slerp(trans.Rotation(), target, CameraDetail::FrameDelta(trans) * speed));
}

void Utility::FollowRotation(Transform& trans, const Transform& target, Vector3 offset, float speed) {
    const float t = CameraDetail::FrameDelta(trans) * speed;
    trans.SetRotation(Quaternion::Slerp(trans.Rotation(), target.Rotation() * Quaternion::Euler(offset), t));
}

// The angle is read back at each call, so the transform itself holds the progress of the spin: at
// 359 with a step of 2, the sum 361 wraps to 1.
void Utility::ObjectRotator(Transform& trans, float speed, Axis axis) {
    Vector3 e = trans.LocalEulerAngles();
    const float s = CameraDetail::FrameDelta(trans) * speed;
    switch (axis) {
        case Axis::X: e.x = Mod360(e.x + s); break;
        case Axis::Y: e.y = Mod360(e.y + s); break;
        case Axis::Z: e.z = Mod360(e.z + s); break;
        // Leaves before the write, so the rotation is not rebuilt from its Euler angles.
        default: return;
    }
    trans.SetLocalRotation(Quaternion::Euler(e));
}

void Utility::ObjectRotator(Transform& trans, float speed, Axis axis, Vector3 offset) {
    const Vector3 e = trans.LocalEulerAngles();
    const float s = CameraDetail::FrameDelta(trans) * speed;
    Vector3 result;
    switch (axis) {
        case Axis::X: result = {offset.x + Mod360(e.x + s), offset.y, offset.z}; break;
        // The offset joins after the wrap and is part of what the next call reads: from 10, with a
        // step of 2 and an offset of 5, the angle goes to 17 and then 24, as long as the angles
        // read back as set.
        case Axis::Y: result = {offset.x, offset.y + Mod360(e.y + s), offset.z}; break;
        // The z offset is deliberately not added: the spin replaces it.
        case Axis::Z: result = {offset.x, offset.y, Mod360(e.z + s)}; break;
        default: return;
    }
    trans.SetLocalRotation(Quaternion::Euler(result));
}

void Utility::FollowAnchoredPosition(Engine::RectTransform& edgeRect, float fillAmount,
                                     const Engine::RectTransform& fillAmountImage, float endMargin, Axis axis) {
    Transform& edge = edgeRect.GetTransform();
    const Vector3 local = edge.LocalPosition();
    switch (axis) {
        // A width of 200 at fill 0.25 with a margin of 10 puts the marker at 40; y is kept and z
        // is set to 0.
        case Axis::X: edge.SetLocalPosition({fillAmountImage.Width() * fillAmount - endMargin, local.y, 0.0f}); break;
        case Axis::Y: edge.SetLocalPosition({local.x, fillAmountImage.Height() * fillAmount - endMargin, 0.0f}); break;
        default: break;
    }
}

// 350 gives -10, and exactly 180 stays 180. There is a single subtraction, so 730 gives 370, not
// 10.
float Utility::ConvertAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

float Utility::Remap(float OldValue, Engine::Vector2 OldRange, Engine::Vector2 NewRange) {
    const float span = OldRange.y - OldRange.x;
    // An empty source range has no meaningful image; its start keeps callers' positions finite.
    if (span == 0.0f) return NewRange.x;
    // 5 in (0, 10) mapped onto (100, 200) gives 100 + 5 * 100 / 10 = 150. A reversed old range
    // also works, as the signs of the offset and the span cancel.
    return NewRange.x + (OldValue - OldRange.x) * (NewRange.y - NewRange.x) / span;
}

Vector3 Utility::CalculateLinearCurve(float t, Vector3 start, Vector3 end) {
    return Vector3::LerpUnclamped(start, end, t);
}

Vector3 Utility::CalculateBazierCurve(float t, Vector3 start, Vector3 mid, Vector3 end) {
    const float u = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so mid pulls the curve
    // towards it without generally lying on it.
    return start * (u * u) + mid * (2.0f * u * t) + end * (t * t);
}

Vector3 Utility::CalculateCubicCurve(float t, Vector3 start, Vector3 mid1, Vector3 mid2, Vector3 end) {
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, again adding up to 1.
    return start * (u * u * u) + mid1 * (3.0f * u * u * t) + mid2 * (3.0f * u * t * t) + end * (t * t * t);
}

namespace {

// Visits t = i / smoothPoints for i = 0..smoothPoints; a count of 0 visits the end (t = 1) only.
template <class PointAt>
std::vector<Vector3> SampleCurve(int smoothPoints, PointAt pointAt) {
    std::vector<Vector3> points;
    // Has to come before the reserve, where a count such as -2 cast to size_t would ask for a huge
    // block.
    if (smoothPoints < 0) return points;
    // The division in the loop would be 0 / 0 for this count and hand NaN to pointAt.
    if (smoothPoints == 0) {
        points.push_back(pointAt(1.0f));
        return points;
    }
    points.reserve(static_cast<size_t>(smoothPoints) + 1);
    for (int i = 0; i <= smoothPoints; ++i) {
        // t is worked out afresh from i, not summed, so rounding does not build up and the last t
        // is exactly 1. A count of 4 gives 0, 0.25, 0.5, 0.75 and 1.
        points.push_back(pointAt(static_cast<float>(i) / static_cast<float>(smoothPoints)));
    }
    return points;
}

}  // namespace

std::vector<Vector3> Utility::CalculateBeziarCurve(Vector3 StartPosition, const Transform& EndPosition,
                                                   int smoothPoints, float bazierCurveHeight) {
    return SampleCurve(smoothPoints, [&](float t) {
        const Vector3 end = EndPosition.Position();
        // With the start at y 0, z 0, the end at y 2, z 10 and a height of 3, mid is (0, 5, 5).
        // The curve passes below it: at t = 0.5 its y is 0.5 * 5 + 0.25 * 2 = 3.
        const Vector3 mid{0.0f, end.y + bazierCurveHeight, (StartPosition.z + end.z) * 0.5f};
        return CalculateBazierCurve(t, StartPosition, mid, end);
    });
}

std::vector<Vector3> Utility::CalculateCubicBeziarCurve(Vector3 StartPosition, const Transform& EndPosition,
                                                        int smoothPoints, float bazierCurveHeight) {
    return SampleCurve(smoothPoints, [&](float t) {
        const Vector3 end = EndPosition.Position();
        // One control point sits at the start's z and the other at the end's z. With a start y of
        // 0, an end y of 2 and a height of 3, y at t = 0.5 is 0.75 * 5 + 0.125 * 2 = 4, a fuller
        // arc than the quadratic one.
        const Vector3 mid1{0.0f, end.y + bazierCurveHeight, StartPosition.z};
        const Vector3 mid2{0.0f, end.y + bazierCurveHeight, end.z};
        return CalculateCubicCurve(t, StartPosition, mid1, mid2, end);
    });
}

std::vector<Vector3> Utility::CalculateLinearCurve(Vector3 StartPosition, const Transform& EndPosition,
                                                   int smoothPoints) {
    return SampleCurve(smoothPoints,
                       [&](float t) { return Vector3::LerpUnclamped(StartPosition, EndPosition.Position(), t); });
}

std::vector<Vector3> Utility::CalculateLinearCurve(Vector3 StartPosition, Vector3 EndPosition, int smoothPoints) {
    return SampleCurve(smoothPoints, [&](float t) { return Vector3::LerpUnclamped(StartPosition, EndPosition, t); });
}

Engine::Color Utility::CombineColors(std::span<const Engine::Color> aColors) {
    // Keeps the mean below from dividing by a count of 0.
    if (aColors.empty()) return Engine::Color::Clear();
    Engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (const Engine::Color& c : aColors) sum = sum + c;
    // Opaque red and opaque blue give (0.5, 0, 0.5, 1).
    return sum / static_cast<float>(aColors.size());
}

Engine::Color Utility::ConvertHDRColor(float HDRIntensity, Engine::Color color) {
    // An intensity of 0 leaves the channels as they are, 1 doubles them and -1 halves them.
    const float f = Engine::PortableMath::Pow(2.0f, HDRIntensity);
    return {color.r * f, color.g * f, color.b * f, 1.0f};
}

std::string Utility::AbbreviateNumber(float number) {
    // Infinity and NaN get no scale word.
    if (!std::isfinite(number)) return GeneralText(static_cast<double>(number), 7);
    // The scale is chosen by size without sign, while the signed number is divided, so -2500 gives
    // "-2.5K".
    const double magnitude = std::fabs(static_cast<double>(number));
    // The first scale that fits wins, so the table must stay in descending order. 5000000 is below
    // the "M" entry and comes out as "5000K".
    for (const auto& [key, word] : Abbreviations) {
        if (key <= magnitude) return GeneralText(static_cast<double>(number) / key, 15) + word;
    }
    // A single-precision number shows its 7 significant digits.
    return GeneralText(static_cast<double>(number), 7);
}
