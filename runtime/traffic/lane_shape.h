#pragma once
// A lane's polyline measured once per step: where a distance along it lies, how far a
// point stands from it, and which stretches of it lie within a ring around a centre.
// Distances are taken on the ground plane (x, z); heights come from the lane's points.
#include <utility>
#include <vector>

#include "platform/traffic.h"

namespace runtime {

class LaneShape {
public:
    // Fewer than two points, or a lane of no length, carries no traffic.
    explicit LaneShape(const TrafficLane& lane);

    bool valid() const { return length_ > 0.01f; }
    float length() const { return length_; }

    // The point `distance` m along the lane (clamped to its ends) and the direction there.
    Vector3 PointAt(float distance, Vector3* direction = nullptr) const;

    struct Projection {
        float along = 0.0f;    // m from the first point to the nearest point
        float lateral = 0.0f;  // m to the right of the lane (positive) or left
        float distance = 0.0f; // m on the ground to the nearest point
        Vector3 direction;     // the lane's direction there
    };
    Projection Project(Vector3 point) const;

    // How far `point` stands on the ground from the box around the lane's points: never more
    // than its distance to the lane itself.
    float FlatDistanceToBounds(Vector3 point) const;

    // Stretches [from, to] of the lane whose ground distance to `centre` is within
    // [innerRadius, outerRadius], in order along the lane.
    std::vector<std::pair<float, float>> Within(Vector3 centre, float innerRadius, float outerRadius) const;

private:
    std::vector<Vector3> points_;
    std::vector<float> starts_;  // distance along the lane at each point
    float length_ = 0.0f;
    float minX_ = 0.0f, maxX_ = 0.0f, minZ_ = 0.0f, maxZ_ = 0.0f;
};

}  // namespace runtime
