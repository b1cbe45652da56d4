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

// The camera's right and up axes against the world's, 0 to 180 degrees each: the yaw and
// pitch a camera placed from outside is taken to have.
inline Vector2 AxisAngles(const Transform& camera) {
    return {Vector3::Angle(Vector3::right(), camera.right()), Vector3::Angle(Vector3::up(), camera.up())};
}

}  // namespace rotate_pose
