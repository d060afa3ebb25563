#pragma once
// 4x4 matrix for view and projection. Column-major storage (m[column][row]) so it can be handed
// to OpenGL as is; points are column vectors (M * p). World axes are left-handed (x right,
// y up, z forward); projections map the view's +z into clip space with depth in -1..1 (GL).
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Vertical field of view in degrees; looks along +z of view space.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearPlane, float farPlane);
    // Half-height `size` in world units, looking along +z.
    static Matrix4x4 Ortho(float size, float aspect, float nearPlane, float farPlane);

    float Get(int row, int column) const { return m[column][row]; }
    float& At(int row, int column) { return m[column][row]; }
    const float* Data() const { return &m[0][0]; }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    // Affine part only (no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // x, y, z of M * (p, 1) and the w that goes with them.
    Vector3 MultiplyPointHomogeneous(Vector3 p, float& w) const;

    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
};

}  // namespace Engine
