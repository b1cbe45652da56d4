/*
 * Builds, combines, inverts and applies 4x4 matrices that act on column vectors, with translation
 * in column 3. TRS and Perspective fill a matrix column by column or entry by entry, and LookAt
 * goes through TRS. The determinant and the inverse share one cofactor routine that works in
 * double. Three ways of applying a matrix to a Vector3 differ in whether they use the translation
 * and the bottom row, so the choice depends on what the vector means.
 */
#include <cmath>

#include "platform/engine/math/matrix.h"

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    // Only the diagonal is written, so this counts on a new matrix starting with zeros elsewhere,
    // as Perspective does too.
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    for (int row = 0; row < 4; ++row) (*this)(row, col) = v[row];
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    for (int col = 0; col < 4; ++col) (*this)(row, col) = v[col];
}

// Each column is a local axis, scaled and then rotated, so a point is scaled first, rotated next
// and moved last. With no rotation, scale.x 2 and position.x 5, a point at x = 1 lands at 2 * 1 +
// 5 = 7.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r;
    r.SetColumn(0, Vector4(rotation * Vector3(scale.x, 0.0f, 0.0f), 0.0f));
    r.SetColumn(1, Vector4(rotation * Vector3(0.0f, scale.y, 0.0f), 0.0f));
    r.SetColumn(2, Vector4(rotation * Vector3(0.0f, 0.0f, scale.z), 0.0f));
    r.SetColumn(3, Vector4(position, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Dividing by 360 rather than 180 turns degrees into half the angle in radians; 90 degrees
    // gives f = 1.
    double f = 1.0 / std::tan(fovDeg * 3.14159265358979323846 / 360.0);
    double depth = static_cast<double>(zFar) - zNear;
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    // These two entries send zNear to -1 and zFar to 1 after the divide by w. With planes at 1 and
    // 3 they are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The planes must
    // differ, or depth is zero.
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    r(2, 3) = static_cast<float>(-2.0 * zFar * zNear / depth);
    r(3, 2) = 1.0f;  // w = view depth
    return r;
}

// Places an object at `from` with its forward axis towards `to`; a camera's world-to-view matrix
// would be the inverse of this. If the two points coincide, LookRotation gives identity and only
// the translation remains.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    return r;
}

namespace {

// Cofactor expansion in double; returns the adjugate (column-major) and determinant.
double Adjugate(const float* a, double* inv) {
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = a[i];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The first column of the source times the first row of the adjugate is the determinant, so no
    // further cofactors are needed.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    double det = Adjugate(m, inv);
    Matrix4x4 r;
    // A singular matrix yields the untouched default matrix instead of infinities. The test is for
    // exact zero, so a nearly singular matrix is still inverted and may give huge entries.
    if (det == 0.0 || !std::isfinite(det)) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

// Takes the bottom row into account and divides by w, as a projection needs. The divide requires
// h.w to be nonzero; under Perspective w is the point's z.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 h = *this * Vector4(p, 1.0f);
    return Vector3(h.x, h.y, h.z) / h.w;
}

// Skips the bottom row and the divide, which matches MultiplyPoint only when that row is 0, 0, 0,
// 1, as TRS leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, so directions and offsets are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// The product applies b first and then a, so a parent's matrix goes on the left of its child's.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Compares exactly, without tolerance: matrices that differ only by rounding are unequal, and a
// NaN entry makes a matrix unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
