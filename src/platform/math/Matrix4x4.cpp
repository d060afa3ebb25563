/*
 * Builds and applies 4x4 transforms for column vectors, with translation in the last column. The
 * builders start from a default matrix and write only the entries that differ, so they depend on
 * that default being the identity. Products and inverses work on whole matrices, while the point
 * and vector methods differ in whether they use translation and the bottom row.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/PortableMath.h"

namespace Engine {

Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 r;
    for (auto& c : r.m)
        for (float& v : c) v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

// The columns are the images of the three axes under the quaternion.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    const Vector3 x = q * Vector3::Right();
    const Vector3 y = q * Vector3::Up();
    const Vector3 z = q * Vector3::Forward();
    for (int i = 0; i < 3; ++i) {
        r.At(i, 0) = x[i];
        r.At(i, 1) = y[i];
        r.At(i, 2) = z[i];
    }
    return r;
}

// Equals Translate * Rotate * Scale without the two products: scaling the rotation's columns
// applies scale first, then rotation, then translation.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int i = 0; i < 3; ++i) {
        r.At(i, 0) *= s.x;
        r.At(i, 1) *= s.y;
        r.At(i, 2) *= s.z;
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// The field of view is vertical and in degrees; aspect narrows x only. n and f must differ, and
// aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    const float t = 1.0f / Engine::PortableMath::Tan(fovDeg * Engine::DegToRad * 0.5f);
    Matrix4x4 r = Zero();
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // View +z maps to clip w, so depth grows with distance in front of the camera.
    r.At(2, 2) = (f + n) / (f - n);
    // After the divide by w, depth runs from -1 at n to 1 at f. With n = 1 and f = 3 the row is 2z
    // - 3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    r.At(2, 3) = -2.0f * f * n / (f - n);
    r.At(3, 2) = 1.0f;
    return r;
}

// Size is half the visible height. The bottom row stays that of the identity, so w remains 1 and
// depth is linear from -1 to 1.
Matrix4x4 Matrix4x4::Ortho(float size, float aspect, float n, float f) {
    Matrix4x4 r;
    r.At(0, 0) = 1.0f / (size * aspect);
    r.At(1, 1) = 1.0f / size;
    r.At(2, 2) = 2.0f / (f - n);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// In a * b, b acts on a point first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r = Zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += Get(row, k) * b.Get(k, c);
            r.At(row, c) = s;
        }
    return r;
}

// Returns x, y and z undivided; the caller divides by w and must handle w of zero or below, which
// Perspective gives at or behind the camera.
Vector3 Matrix4x4::MultiplyPointHomogeneous(Vector3 p, float& w) const {
    Vector3 r;
    for (int row = 0; row < 3; ++row) r[row] = Get(row, 0) * p.x + Get(row, 1) * p.y + Get(row, 2) * p.z + Get(row, 3);
    w = Get(3, 0) * p.x + Get(3, 1) * p.y + Get(3, 2) * p.z + Get(3, 3);
    return r;
}

// Skips the bottom row, so it suits affine matrices but not projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector3 r;
    for (int row = 0; row < 3; ++row) r[row] = Get(row, 0) * p.x + Get(row, 1) * p.y + Get(row, 2) * p.z + Get(row, 3);
    return r;
}

// Leaves out translation, as directions have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    Vector3 r;
    for (int row = 0; row < 3; ++row) r[row] = Get(row, 0) * v.x + Get(row, 1) * v.y + Get(row, 2) * v.z;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.At(i, j) = Get(j, i);
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan with partial pivoting; a singular matrix gives the zero matrix.
    float a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = Get(i, j);
            a[i][j + 4] = i == j ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // The test is absolute, not relative to the matrix's scale.
        if (std::fabs(a[pivot][c]) < 1e-20f) return Zero();
        if (pivot != c)
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
        const float inv = 1.0f / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        // Clearing the column above and below the pivot leaves the identity on the left and the
        // inverse on the right, with no back substitution.
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const float f = a[r][c];
            if (f == 0.0f) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.At(i, j) = a[i][j + 4];
    return r;
}

}  // namespace Engine
