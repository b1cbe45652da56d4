/*
 * Measures a lane's polyline and answers distance queries on it. The constructor stores the
 * running ground length at each point, and the queries use differences between neighbours as piece
 * lengths, skipping pieces of no length. Chord() clips one piece to a circle, and Within()
 * subtracts an inner chord from an outer one to get a ring.
 */
#include "runtime/traffic/lane_shape.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
float Flat(Vector3 a, Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The part of a straight piece [0, length] from `start` along `direction` (unit, ground
// plane) that lies within `radius` of `centre`.
bool Chord(Vector3 start, Vector3 direction, float length, Vector3 centre, float radius, float& from, float& to) {
    // Solves for where the line crosses the circle, then clips to the piece. Starting 5 m before
    // the centre with radius 3, b is -5 and disc is 9, so the chord runs from 2 to 8, or to 6 on a
    // 6 m piece.
    const float ax = start.x - centre.x, az = start.z - centre.z;
    const float b = ax * direction.x + az * direction.z;
    const float disc = b * b - (ax * ax + az * az) + radius * radius;
    if (disc <= 0.0f) return false;
    const float root = std::sqrt(disc);
    from = std::max(0.0f, -b - root);
    to = std::min(length, -b + root);
    return to > from;
}
}  // namespace

LaneShape::LaneShape(const TrafficLane& lane) : points_(lane.points) {
    starts_.reserve(points_.size());
    // Points at x = 0, 3, 3, 7 give starts 0, 3, 3, 7: one entry per point, in rising order for
    // PointAt's binary search.
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) length_ += Flat(points_[i - 1], points_[i]);
        starts_.push_back(length_);
    }
    // A coordinate that isn't finite spoils the sum; zero makes valid() false.
    if (!std::isfinite(length_)) length_ = 0.0f;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vector3 p = points_[i];
        minX_ = i == 0 ? p.x : std::min(minX_, p.x);
        maxX_ = i == 0 ? p.x : std::max(maxX_, p.x);
        minZ_ = i == 0 ? p.z : std::min(minZ_, p.z);
        maxZ_ = i == 0 ? p.z : std::max(maxZ_, p.z);
    }
}

float LaneShape::FlatDistanceToBounds(Vector3 point) const {
    // Between the two sides both differences are negative or zero, so 0 wins.
    const float dx = std::max({minX_ - point.x, 0.0f, point.x - maxX_});
    const float dz = std::max({minZ_ - point.z, 0.0f, point.z - maxZ_});
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 LaneShape::PointAt(float distance, Vector3* direction) const {
    if (!valid()) {
        if (direction) *direction = Vector3::forward();
        return points_.empty() ? Vector3::zero() : points_.front();
    }
    distance = std::clamp(distance, 0.0f, length_);
    // The piece holding the distance; pieces of no length are skipped.
    size_t i = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), distance) - starts_.begin());
    // i is the end point of the piece. The lower bound keeps i - 1 in range, and the upper one
    // brings the lane's very end back to the last piece. With starts 0, 3, 3, 7, distance 5 gives
    // i = 3 and t = 0.5.
    i = std::clamp<size_t>(i, 1, points_.size() - 1);
    while (i + 1 < points_.size() && starts_[i] - starts_[i - 1] <= 0.0f) ++i;
    const Vector3 a = points_[i - 1], b = points_[i];
    const float piece = starts_[i] - starts_[i - 1];
    const float t = piece > 0.0f ? (distance - starts_[i - 1]) / piece : 0.0f;
    if (direction) {
        Vector3 flat(b.x - a.x, 0.0f, b.z - a.z);
        *direction = piece > 0.0f ? flat / piece : Vector3::forward();
    }
    return Vector3::LerpUnclamped(a, b, t);
}

LaneShape::Projection LaneShape::Project(Vector3 point) const {
    Projection best;
    float bestSq = -1.0f;
    for (size_t i = 1; i < points_.size(); ++i) {
        const float piece = starts_[i] - starts_[i - 1];
        if (piece <= 0.0f) continue;
        const Vector3 a = points_[i - 1];
        const Vector3 dir((points_[i].x - a.x) / piece, 0.0f, (points_[i].z - a.z) / piece);
        const float px = point.x - a.x, pz = point.z - a.z;
        // Clamping makes the distance run to a corner beyond the piece's ends, while lateral still
        // measures from its extended line: 3 m past the end and 4 m across gives distance 5 but
        // lateral 4.
        const float t = std::clamp(px * dir.x + pz * dir.z, 0.0f, piece);
        const float ox = px - dir.x * t, oz = pz - dir.z * t;
        const float sq = ox * ox + oz * oz;
        // Negative bestSq means no piece yet; on a tie the earlier piece stays.
        if (bestSq >= 0.0f && sq >= bestSq) continue;
        bestSq = sq;
        best.along = starts_[i - 1] + t;
        // Right of a direction (x, z) on the ground is (z, -x): Y up, Z forward, X right.
        best.lateral = px * dir.z - pz * dir.x;
        best.direction = dir;
    }
    // A lane without a usable piece also gives 0, so check valid() before relying on it.
    best.distance = bestSq > 0.0f ? std::sqrt(bestSq) : 0.0f;
    return best;
}

std::vector<std::pair<float, float>> LaneShape::Within(Vector3 centre, float innerRadius, float outerRadius) const {
    std::vector<std::pair<float, float>> out;
    for (size_t i = 1; i < points_.size(); ++i) {
        const float piece = starts_[i] - starts_[i - 1];
        if (piece <= 0.0f) continue;
        const Vector3 a = points_[i - 1];
        const Vector3 dir((points_[i].x - a.x) / piece, 0.0f, (points_[i].z - a.z) / piece);
        float from = 0.0f, to = 0.0f;
        if (!Chord(a, dir, piece, centre, outerRadius, from, to)) continue;
        float holeFrom = 0.0f, holeTo = 0.0f;
        const float base = starts_[i - 1];
        // Radii 3 and 8 around a centre 10 m along a 20 m piece give 2 to 18 less 7 to 13, hence
        // two stretches. Stretches of neighbouring pieces aren't merged.
        if (innerRadius > 0.0f && Chord(a, dir, piece, centre, innerRadius, holeFrom, holeTo)) {
            if (holeFrom > from) out.emplace_back(base + from, base + holeFrom);
            if (to > holeTo) out.emplace_back(base + holeTo, base + to);
        } else {
            out.emplace_back(base + from, base + to);
        }
    }
    return out;
}

}  // namespace runtime
