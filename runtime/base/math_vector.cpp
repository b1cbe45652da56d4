/*
 * Holds the longer vector operations: stepping towards a target, angles in degrees, projection and
 * length limits. They compare squared lengths where they can and handle zero lengths before
 * dividing.
 */
#include "platform/engine/math/vector.h"

namespace {

// Angles from a clamped cosine: rounding can push |cos| a hair past 1.
float AngleFromCos(float dot, float denominator) {
    // A zero-length vector has no direction, so its angle reads 0 instead of dividing by zero.
    if (denominator < 1e-15f) return 0.0f;
    return Mathf::Acos(Mathf::Clamp(dot / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    // Squaring loses the sign, hence the separate test: a step of -20 towards a target 10 away
    // must move 20 further off, not snap to it because 100 <= 400.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return AngleFromCos(Dot(from, to), Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude()));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    return AngleFromCos(Dot(from, to), Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude()));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    // A near-zero normal projects to zero, which makes ProjectOnPlane return v unchanged.
    if (sqrLength < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}
