/*
 * Makes bounding spheres and tests them against six planes read out of a view-projection matrix.
 * Spheres and planes must be in the same space, the one the matrix maps from.
 */
#include "platform/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace Engine {

BoundingSphere BoundingSphere::AroundBox(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, Vector3::Distance(min, max) * 0.5f};
}

BoundingSphere BoundingSphere::Transformed(const Matrix4x4& m) const {
    float largest = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const Vector3 axis{m.Get(0, c), m.Get(1, c), m.Get(2, c)};
        // A column's length is the scale along that axis: with scales 1, 2 and 3, a radius of 2
        // becomes 6.
        largest = std::max(largest, axis.Magnitude());
    }
    return {m.MultiplyPoint3x4(Centre), Radius * largest};
}

Frustum::Frustum(const Matrix4x4& vp) {
    // Each plane is the fourth row plus or minus one of the first three (clip-space w +- x, y, z).
    auto row = [&](int r) { return Vector4{vp.Get(r, 0), vp.Get(r, 1), vp.Get(r, 2), vp.Get(r, 3)}; };
    const Vector4 w = row(3);
    size_t i = 0;
    for (int r = 0; r < 3; ++r) {
        const Vector4 a = row(r);
        _planes[i++] = {w.x + a.x, w.y + a.y, w.z + a.z, w.w + a.w};
        _planes[i++] = {w.x - a.x, w.y - a.y, w.z - a.z, w.w - a.w};
    }
    for (Vector4& p : _planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Dividing all four parts leaves the plane in place and makes the test in Intersects a
        // true distance, comparable with a radius. A zero normal is left alone.
        if (length > 0.0f) p = {p.x / length, p.y / length, p.z / length, p.w / length};
    }
}

bool Frustum::Intersects(const BoundingSphere& s) const {
    for (const Vector4& p : _planes) {
        if (p.x * s.Centre.x + p.y * s.Centre.y + p.z * s.Centre.z + p.w < -s.Radius) return false;
    }
    return true;
}

}  // namespace Engine
