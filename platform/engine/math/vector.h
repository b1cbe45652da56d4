/*
 * Float vectors of two, three and four components, handed around by value and sharing no state.
 * Each length comes from sqrMagnitude, so magnitude, normalized and Distance rest on one sum,
 * while the tolerance checks compare squares and skip the root. The clamped blends only limit t
 * and pass it to LerpUnclamped, which keeps the formula in one place per type. A Vector2 turns
 * into a Vector3 implicitly, but dropping a component takes an explicit cast.
 */
#pragma once
// Points and directions. Y is up, Z is forward, X is right, in a left-handed frame:
// Cross(right, up) = forward. Lengths are metres unless a caller says otherwise.
#include <stdexcept>

#include "platform/engine/math/mathf.h"

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }

    // Returns a reference into the vector, so v[1] = 3 writes y. The components are separate
    // members rather than an array, hence the switch instead of pointer arithmetic from x. An
    // index with no case, negative ones included, falls out of the switch and throws.
    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
        }
        throw std::out_of_range("Vector2 index");
    }
    // Shares the bounds check of the overload above. Casting const away is harmless because the
    // component is only read and then returned as a copy.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Below 1e-5 in length there is no usable direction: the result is zero.
    Vector2 normalized() const {
        // The length is taken once, before dividing, so both components use the same divisor: (3,
        // 4) has m = 5 and gives (0.6, 0.8). A NaN m fails the comparison too and yields zero.
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    // Overwrites the vector even when it is too short to have a direction, leaving zero rather
    // than the old value. Callers that need a unit vector must handle that case.
    void Normalize() { *this = normalized(); }

    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // The factor is a copy, so scaling by one of the vector's own components works: with v = (4,
    // 2), v *= v.x gives (16, 8), although x changes before y is computed. The same holds for /=.
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The difference is built by hand because operator- is declared after the struct and is not
    // visible in this body.
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    // t = 0 gives exactly a for finite inputs; t = 1 can miss b by rounding, since b is reached
    // through a + (b - a). Values outside 0..1 extrapolate: from 2 to 6, t = 1.5 gives 8.
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Unsigned, degrees in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);
    // maxLength must not be negative, as squaring it loses the sign.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        // A vector already within the limit is returned unchanged, without a root or rounding. For
        // (3, 4) and a limit of 2, 25 > 4, so the direction (0.6, 0.8) is scaled to (1.2, 1.6).
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        Vector2 n = v.normalized();
        return {n.x * maxLength, n.y * maxLength};
    }
    static bool ApproximatelyEqual(Vector2 a, Vector2 b, float maxDistance = 1e-5f) {
        return Vector2(a.x - b.x, a.y - b.y).sqrMagnitude() <= maxDistance * maxDistance;
    }
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
// The divisor is not checked: a zero s gives infinite or NaN components under IEEE floats, so test
// it first where it can be zero.
inline Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Exact: use ApproximatelyEqual for results of arithmetic.
inline bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // z keeps its member default of 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // Screen and UI positions widen with z = 0; the reverse is explicit (drops z).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
        }
        throw std::out_of_range("Vector3 index");
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Below 1e-5 in length there is no usable direction: the result is zero.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b negates the result. Right (1, 0, 0) with up (0, 1, 0) leaves
    // only a.x * b.y = 1 in z, which is forward. The result is perpendicular to both inputs but
    // not unit length in general, and it is zero when they are parallel.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Multiplies axis by axis. There is no vector * vector operator, so callers have to name the
    // product they want: Scale, Dot or Cross.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Each axis is chosen on its own, so the result may equal neither input: (1, 5, 2) and (3, 0,
    // 4) give (1, 0, 2). Paired with Max this yields the two corners of the box around both
    // points.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Unsigned, degrees in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);
    // v without its component along planeNormal (which need not be unit length).
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // The tolerance is an absolute distance and does not grow with the coordinates. Near 1000,
    // neighbouring floats are about 6e-5 apart, so the default accepts only equal values there;
    // pass a larger maxDistance for far-off positions.
    static bool ApproximatelyEqual(Vector3 a, Vector3 b, float maxDistance = 1e-5f) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).sqrMagnitude() <= maxDistance * maxDistance;
    }

    // The game's smoothing, per component, in the same order of operations as
    // Mathf::Ease and Mathf::MoveByFactor.
    static Vector3 Ease(Vector3 a, Vector3 b, float rate, float dt) { return LerpUnclamped(a, b, Mathf::Clamp01(rate * dt)); }
    // Unlike Ease, f is not clamped: 1.5 goes past b by half the gap, and a negative f moves away
    // from it.
    static Vector3 MoveByFactor(Vector3 a, Vector3 b, float f) { return LerpUnclamped(a, b, f); }
};

// Also serves mixed operands, as a Vector2 widens with z = 0: Vector2(1, 2) + Vector3(0, 0, 5) is
// (1, 2, 5).
inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Exact: use ApproximatelyEqual for results of arithmetic.
inline bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Defaults to 0, so a default-constructed value reads as a direction, not a point.
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A point is (p, 1), a direction (d, 0).
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). A projected
    // point needs its divide before this cast.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
        }
        throw std::out_of_range("Vector4 index");
    }
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // w counts toward the length and is divided as well, so this is not a divide by w: (0, 0, 3,
    // 4) becomes (0, 0, 0.6, 0.8).
    Vector4 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    // Including w is what lets a matrix row act on a vector: row (1, 0, 0, 5) with the point (2,
    // 0, 0, 1) gives 7, while the direction (2, 0, 0, 0) gives 2, untouched by the translation.
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // A difference in w weighs as much as one in position, so the point and the direction with the
    // same x, y and z are 1 apart and do not match by default.
    static bool ApproximatelyEqual(Vector4 a, Vector4 b, float maxDistance = 1e-5f) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).sqrMagnitude() <= maxDistance * maxDistance;
    }
};

inline Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Exact compare: 0 equals -0, and a vector holding a NaN is not equal even to itself.
inline bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
