#pragma once
// Bounding spheres and the view volume they are tested against, for culling what a pass draws.
#include <array>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct BoundingSphere {
    Vector3 Centre{};
    float Radius = 0.0f;

    // The sphere around an axis-aligned box.
    static BoundingSphere AroundBox(Vector3 min, Vector3 max);
    // The sphere moved by `m` (scaled by its largest axis, so it still holds what it held).
    BoundingSphere Transformed(const Matrix4x4& m) const;
};

// The six planes of the volume a view-projection sees (clip space x, y and depth within -1..1).
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);
    // False only when the sphere is wholly outside one of the planes (a sphere near a corner of
    // the volume may be kept though it misses it: drawing it is merely wasted).
    bool Intersects(const BoundingSphere& sphere) const;

private:
    // Normal (pointing inside, unit length) and offset: inside where dot(n, p) + w >= 0.
    std::array<Vector4, 6> _planes{};
};

}  // namespace Engine
