#pragma once
// Rotations. Euler angles are degrees applied Z (roll), then X (pitch), then Y (yaw):
// Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// Positive yaw turns forward toward right, positive pitch tilts forward downward.
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/vector.h"

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360). At pitch 90 or 270 yaw and roll share one axis: roll
    // reads back 0 and yaw carries the whole turn.
    Vector3 eulerAngles() const;

    // Degrees about `axis` (any length); a zero axis gives identity.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `upwards` as it
    // can be. Zero forward gives identity; forward parallel to upwards gives the
    // shortest turn from the forward axis.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // For unit rotations (all the engine stores) the conjugate.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // A (nearly) zero quaternion has no direction and normalises to identity.
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees in [0, 180] between two orientations (q and -q are the same one).
    static float Angle(Quaternion a, Quaternion b);

    // Component-wise interpolation, then normalised. No sign flip toward the shorter
    // arc: callers that need one use Slerp.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Constant angular speed along the shorter arc.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Turns from toward to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // The game's "ease a rotation": by a factor f per step, or at rate per second over dt.
    static Quaternion Ease(Quaternion a, Quaternion b, float f) { return Lerp(a, b, f); }
    static Quaternion Ease(Quaternion a, Quaternion b, float rate, float dt) { return Lerp(a, b, rate * dt); }

    // Same orientation within maxDegrees, either sign.
    static bool ApproximatelyEqual(Quaternion a, Quaternion b, float maxDegrees = 1e-3f) {
        return Angle(a, b) <= maxDegrees;
    }
};

// lhs * rhs applies rhs first, then lhs.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vector3 operator*(Quaternion q, Vector3 v);
// Exact component compare; use ApproximatelyEqual for orientations.
inline bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
