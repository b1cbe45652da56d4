#pragma once
// 4x4 float matrices acting on column vectors (M * v), stored column-major:
// element (row, col) is m[col * 4 + row]. A transform's matrix is T * R * S.
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"

struct Matrix4x4 {
    float m[16] = {};  // all zeros; use identity() for "no transform"

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);

    // Translation, then rotation, then (non-uniform) scale as seen by a point: scale is
    // applied first in the object's own axes.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }
    // Projection for a camera looking down +Z (the game's forward), vertical field of
    // view in degrees; view depth near..far maps to clip depth -1..1.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Object-to-world matrix of something at `from` facing `to` (a camera's pose; its
    // view matrix is the inverse).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());

    // Singular matrices invert to zero.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine only (the bottom row is taken as 0 0 0 1): the fast path for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
