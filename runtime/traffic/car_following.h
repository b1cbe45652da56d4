#pragma once
// How a traffic car picks its acceleration: the intelligent-driver rule. Free road brings
// it up to its cruising speed; something ahead (a car, the player's car, a stop line it
// will stop at) holds it at a gap of minGap plus `headway` seconds of its speed, braking
// early and smoothly when it closes in.
namespace runtime {

struct Driver {
    float acceleration = 2.0f;    // m/s²
    float comfortBraking = 3.0f;  // m/s²
    float maxBraking = 8.0f;      // m/s²
    float minGap = 2.5f;          // m
    float headway = 1.2f;         // s
};

// m/s² for a car at `speed` m/s that would cruise at `cruise` m/s on free road.
float FreeRoadAcceleration(const Driver& driver, float speed, float cruise);
// m/s² with something `gap` m ahead (bumper to bumper) moving at `aheadSpeed` m/s along
// the lane; `standGap` is the gap it wants when both stand (minGap, or less at a line).
float FollowingAcceleration(const Driver& driver, float speed, float cruise, float gap, float aheadSpeed,
                            float standGap);

}  // namespace runtime
