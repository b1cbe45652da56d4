#include <cmath>

#include "platform/engine/math/quaternion.h"

// Conversions work in double and round once at the end: the float results are the
// correctly rounded ones, and no caller can tell the difference otherwise.
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

struct Quatd {
    double x, y, z, w;
};

Quaternion ToFloat(Quatd q) {
    double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < 1e-12) return Quaternion::identity();
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

// Degrees wrapped into [0, 360) as a float; values that round up to 360 read 0.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    return (f >= 360.0f || f == 0.0f) ? 0.0f : f;
}

// Rotation from an orthonormal basis given as the images of right, up and forward.
Quatd FromBasis(const double r[3], const double u[3], const double f[3]) {
    // Matrix columns are r, u, f; element (row, col).
    double m00 = r[0], m01 = u[0], m02 = f[0];
    double m10 = r[1], m11 = u[1], m12 = f[1];
    double m20 = r[2], m21 = u[2], m22 = f[2];
    double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
}

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool NormalizeInPlace(double v[3]) {
    double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n < 1e-9) return false;
    v[0] /= n;
    v[1] /= n;
    v[2] /= n;
    return true;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    // Turns about one axis are common (wheels, headings): a zero half angle's cosine is 1 and
    // its sine the zero itself, sign included, exactly what the library returns.
    auto cosOf = [](double h) { return h == 0.0 ? 1.0 : std::cos(h); };
    auto sinOf = [](double h) { return h == 0.0 ? h : std::sin(h); };
    double cx = cosOf(hx), sx = sinOf(hx);
    double cy = cosOf(hy), sy = sinOf(hy);
    double cz = cosOf(hz), sz = sinOf(hz);
    // qY * qX * qZ expanded.
    return ToFloat({sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                    cx * cy * cz + sx * sy * sz});
}

Vector3 Quaternion::eulerAngles() const {
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vector3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // The rotation matrix is Ry * Rx * Rz; these are the entries that separate it.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinPitch = -m12;
    double cosPitch = std::hypot(m10, m11);
    double pitch, yaw, roll;
    // A float quaternion carries ~1e-7 noise; below this cos(pitch) the split between
    // yaw and roll is that noise, so give it all to yaw.
    if (cosPitch < 1e-6) {
        pitch = sinPitch > 0.0 ? 90.0 : -90.0;
        roll = 0.0;
        // At +90 the matrix depends on yaw - roll, at -90 on yaw + roll.
        yaw = sinPitch > 0.0 ? std::atan2(m01, m00) * kRad2Deg : std::atan2(-m01, m00) * kRad2Deg;
    } else {
        pitch = std::atan2(sinPitch, cosPitch) * kRad2Deg;
        yaw = std::atan2(m02, m22) * kRad2Deg;
        roll = std::atan2(m10, m11) * kRad2Deg;
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double n = std::sqrt(ax * ax + ay * ay + az * az);
    if (n < 1e-9) return identity();
    double half = angle * kDeg2Rad * 0.5;
    double s = std::sin(half) / n;
    return ToFloat({ax * s, ay * s, az * s, std::cos(half)});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    double f[3] = {forward.x, forward.y, forward.z};
    if (!NormalizeInPlace(f)) return identity();
    double up[3] = {upwards.x, upwards.y, upwards.z};
    double r[3];
    Cross(up, f, r);
    if (!NormalizeInPlace(r)) return FromToRotation(Vector3::forward(), forward);
    double u[3];
    Cross(f, r, u);
    return ToFloat(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    double a[3] = {from.x, from.y, from.z};
    double b[3] = {to.x, to.y, to.z};
    if (!NormalizeInPlace(a) || !NormalizeInPlace(b)) return identity();
    double d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    if (d < -1.0 + 1e-12) {
        // Opposite: half a turn about any axis square to `from`.
        double axis[3];
        double probe[3] = {1.0, 0.0, 0.0};
        Cross(probe, a, axis);
        if (!NormalizeInPlace(axis)) {
            double probeY[3] = {0.0, 1.0, 0.0};
            Cross(probeY, a, axis);
            NormalizeInPlace(axis);
        }
        return ToFloat({axis[0], axis[1], axis[2], 0.0});
    }
    // Half-angle form: (a x b, 1 + a.b) normalised.
    double c[3];
    Cross(a, b, c);
    return ToFloat({c[0], c[1], c[2], 1.0 + d});
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float n = Mathf::Sqrt(Dot(q, q));
    if (n < 1e-6f) return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double d = ax * bx + ay * by + az * bz + aw * bw;
    if (d < 0.0) {
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        d = -d;
    }
    double wa, wb;
    if (d > 0.9999995) {
        // Nearly the same orientation: the arc is a line.
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return ToFloat({wa * ax + wb * bx, wa * ay + wb * by, wa * az + wb * bz, wa * aw + wb * bw});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}
