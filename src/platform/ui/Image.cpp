#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/math/PortableMath.h"

namespace Engine {

void Image::SetFillAmount(float amount) { _fillAmount = Engine::Clamp01(amount); }

namespace {

struct Radial {
    Vector2 Centre;      // normalised
    float StartDeg = 0;  // direction of the origin edge, counter-clockwise from +x
    float SweepDeg = 0;  // full sweep of the method (90, 180, 360)
};

Radial RadialOf(FillMethod method, int origin, bool clockwise) {
    origin = ((origin % 4) + 4) % 4;
    // For the corner and edge fills, `lo` is the lower bound of the angles that stay inside the
    // rectangle; a clockwise fill starts from the other end of that range.
    switch (method) {
        case FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float lo[4] = {0, 270, 180, 90};
            return {corners[origin], lo[origin] + (clockwise ? 90.0f : 0.0f), 90};
        }
        case FillMethod::Radial180: {
            static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float lo[4] = {0, 270, 180, 90};
            return {centres[origin], lo[origin] + (clockwise ? 180.0f : 0.0f), 180};
        }
        default: {
            // Starts from the origin side's direction seen from the centre.
            static const float starts[4] = {270, 0, 90, 180};
            return {{0.5f, 0.5f}, starts[origin], 360};
        }
    }
}

// Angle swept from the start direction in the fill direction, 0..360.
float SweptAngle(const Radial& r, bool clockwise, Vector2 p) {
    const Vector2 d = p - r.Centre;
    if (d.SqrMagnitude() < 1e-12f) return 0.0f;
    float a = Engine::PortableMath::Atan2(d.y, d.x) * Engine::RadToDeg - r.StartDeg;
    if (clockwise) a = -a;
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

// Where a ray from the centre at `deg` leaves the unit square.
Vector2 SquareExit(Vector2 c, float deg) {
    const float rad = deg * Engine::DegToRad;
    const Vector2 d{Engine::PortableMath::Cos(rad), Engine::PortableMath::Sin(rad)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

}  // namespace

bool Image::IsFilledAt(Vector2 p) const {
    if (_type != ImageType::Filled) return true;
    if (_fillAmount <= 0.0f) return false;
    switch (_fillMethod) {
        case FillMethod::Horizontal: return FillOrigin == 1 ? p.x >= 1.0f - _fillAmount : p.x <= _fillAmount;
        case FillMethod::Vertical: return FillOrigin == 1 ? p.y >= 1.0f - _fillAmount : p.y <= _fillAmount;
        default: {
            const Radial r = RadialOf(_fillMethod, FillOrigin, FillClockwise);
            return SweptAngle(r, FillClockwise, p) <= _fillAmount * r.SweepDeg + 1e-4f;
        }
    }
}

std::vector<Vector2> Image::FillTriangles() const {
    std::vector<Vector2> tris;
    FillTriangles(tris);
    return tris;
}

void Image::FillTriangles(std::vector<Vector2>& tris) const {
    tris.clear();
    auto quad = [&](Vector2 a, Vector2 b) {  // axis-aligned, a = min, b = max
        tris.insert(tris.end(), {a, {b.x, a.y}, b, a, b, {a.x, b.y}});
    };
    if (_type != ImageType::Filled) {
        quad({0, 0}, {1, 1});
        return;
    }
    if (_fillAmount <= 0.0f) return;
    const float f = _fillAmount;
    switch (_fillMethod) {
        case FillMethod::Horizontal: FillOrigin == 1 ? quad({1 - f, 0}, {1, 1}) : quad({0, 0}, {f, 1}); return;
        case FillMethod::Vertical: FillOrigin == 1 ? quad({0, 1 - f}, {1, 1}) : quad({0, 0}, {1, f}); return;
        default: break;
    }
    const Radial r = RadialOf(_fillMethod, FillOrigin, FillClockwise);
    const float sign = FillClockwise ? -1.0f : 1.0f;
    const float sweep = f * r.SweepDeg;
    // Edge points at the start, at every square corner crossed, and at the end of the sweep.
    std::array<float, 6> angles{0.0f};
    size_t count = 1;
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& c : corners) {
        const float a = SweptAngle(r, FillClockwise, c);
        if ((c - r.Centre).SqrMagnitude() > 1e-8f && a > 0.0f && a < sweep) angles[count++] = a;
    }
    angles[count++] = sweep;
    for (size_t i = 1; i < count; ++i) {  // a handful: insertion order
        for (size_t j = i; j > 0 && angles[j] < angles[j - 1]; --j) std::swap(angles[j], angles[j - 1]);
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vector2 a = SquareExit(r.Centre, r.StartDeg + sign * angles[i]);
        const Vector2 b = SquareExit(r.Centre, r.StartDeg + sign * angles[i + 1]);
        tris.insert(tris.end(), {r.Centre, a, b});
    }
}

}  // namespace Engine
