#pragma once
// A half-line in world space, metres.
#include "platform/engine/math.h"

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // unit length

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
