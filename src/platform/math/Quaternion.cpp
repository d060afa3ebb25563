/*
 * Builds rotations from angles, axes, directions and vector pairs, blends between them, and reads
 * them back as angles. LookRotation first makes an orthonormal basis, which FromBasis turns into a
 * quaternion; FromBasis and the blends end in Normalize, which absorbs rounding drift and gives
 * the identity for a near-zero quaternion. No state is kept between calls.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"

namespace Engine {
namespace {

// fmod keeps the sign of its input, so -30 stays -30 and then becomes 330. A tiny negative value
// can round to exactly 360 when 360 is added; the second test turns that into 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Quaternion from an orthonormal basis given as columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace is 4w^2 - 1, so the branches choose a component well away from zero to divide by.
    // A half turn about y has trace -1 and m11 = 1: the third branch gets s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = angleDeg * Engine::DegToRad * 0.5f;
    float s = Engine::PortableMath::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Engine::PortableMath::Cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalize(*this);
    // Rotation matrix entries needed for the z-x-y decomposition.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // m12 is minus the sine of the x angle; rounding can carry it just past 1, where Asin returns
    // NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.06 degrees of vertical the cosine of x nearly vanishes and takes these four
    // entries with it, leaving Atan2 only rounding noise.
    if (std::fabs(sx) < 0.9999995f) {
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ex = Engine::PortableMath::Asin(sx);
        ey = Engine::PortableMath::Atan2(m02, m22);
        ez = Engine::PortableMath::Atan2(m10, m11);
    } else {
        // Looking straight up or down: put the whole turn into y.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ex = sx > 0.0f ? Engine::Pi * 0.5f : -Engine::Pi * 0.5f;
        ey = Engine::PortableMath::Atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Wrap360(ex * Engine::RadToDeg), Wrap360(ey * Engine::RadToDeg), Wrap360(ez * Engine::RadToDeg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Forward is parallel to up: keep right along +x, as a pitch straight up or down would.
        Vector3 alt = std::fabs(f.y) > 0.5f ? Vector3(0.0f, 0.0f, -Engine::Sign(f.y)) : Vector3::Up();
        r = Vector3::Cross(alt, f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite vectors the cross product and 1 + d both approach zero, so a half turn about a
    // perpendicular axis is used. Up replaces Right when a lies along x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // With lengths sin and 1 + cos, this is the half-angle quaternion up to scale: at 90 degrees
    // both are 1 and normalize to about 0.707.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : Engine::PortableMath::Acos(d) * 2.0f * Engine::RadToDeg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but selects the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so a normalized straight blend
    // takes over.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = Engine::PortableMath::Acos(std::min(d, 1.0f));
    float s = Engine::PortableMath::Sin(theta);
    float wa = Engine::PortableMath::Sin((1.0f - t) * theta) / s;
    float wb = Engine::PortableMath::Sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Engine::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Engine::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

bool Quaternion::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

}  // namespace Engine
