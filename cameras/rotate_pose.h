#pragma once
// Pose arithmetic shared by the two rotate cameras.
#include "platform/engine.h"

namespace rotate_pose {

// The camera sits `distance` in front of the target along the rotation, less the offset.
inline Vector3 Place(Vector3 target, Quaternion rotation, float distance, Vector3 offset) {
    return target - (rotation * Vector3::forward() * distance + offset);
}

// One turn either way; the limits come after.
inline float WrapPitch(float pitch) {
    if (pitch < -360.0f) pitch += 360.0f;
    if (pitch > 360.0f) pitch -= 360.0f;
    return pitch;
}

// 0 to 180 degrees; 0 for a vector too short to have a direction.
inline float AngleBetween(Vector3 from, Vector3 to) {
    const float lengths = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    return Mathf::Acos(Mathf::Clamp(Vector3::Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The camera's right and up axes against the world's: the yaw and pitch a camera placed
// from outside is taken to have.
inline Vector2 AxisAngles(const Transform& camera) {
    return {AngleBetween(Vector3::right(), camera.right()), AngleBetween(Vector3::up(), camera.up())};
}

}  // namespace rotate_pose
