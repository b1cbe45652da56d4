/*
 * Turns a collider part and its scale into a Bullet shape, and finds a transform's pose relative
 * to an ancestor. Scale is multiplied into the dimensions, so the shape itself carries none, and
 * radii and half extents never fall below kThinnest.
 */
#include "runtime/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
// Bullet misbehaves on degenerate shapes; a millimetre is as thin as anything gets.
constexpr float kThinnest = 0.001f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 2 ? v.z : v.y; }
// The larger of the two scales across the axis: a capsule's cross-section must stay round.
float OtherMax(Vector3 v, int axis) {
    return axis == 0 ? std::max(v.y, v.z) : axis == 2 ? std::max(v.x, v.y) : std::max(v.x, v.z);
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider::ShapePart& part, Vector3 scale) {
    using Kind = Collider::ShapePart::Kind;
    const Vector3 s = Abs(scale);
    switch (part.kind) {
        case Kind::Sphere: {
            // A sphere cannot stretch into an ellipsoid, so the largest scale wins: size.x 0.5 at
            // scale (1, 3, 2) gives radius 1.5.
            const float radius = std::max(kThinnest, std::fabs(part.size.x) * std::max({s.x, s.y, s.z}));
            return std::make_unique<btSphereShape>(radius);
        }
        case Kind::Capsule: {
            const float radius = std::max(kThinnest, std::fabs(part.radius) * OtherMax(s, part.axis));
            const float length = std::fabs(part.height) * Component(s, part.axis);
            // The part's height includes both caps, while Bullet wants only the stretch between
            // their centres: height 2 with radius 0.5 leaves 1. A height shorter than the caps
            // leaves 0, a plain ball.
            const float straight = std::max(0.0f, length - 2.0f * radius);
            if (part.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
            if (part.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
        case Kind::Cylinder: {
            // Bullet takes half extents: a size of 4 at scale 0.5 becomes 1.
            const Vector3 half = Vector3::Scale(Abs(part.size), s) * 0.5f;
            const btVector3 extents(std::max(kThinnest, half.x), std::max(kThinnest, half.y), std::max(kThinnest, half.z));
            if (part.axis == 0) return std::make_unique<btCylinderShapeX>(extents);
            if (part.axis == 2) return std::make_unique<btCylinderShapeZ>(extents);
            return std::make_unique<btCylinderShape>(extents);
        }
        case Kind::Box:
        default: {
            const Vector3 half = Vector3::Scale(Abs(part.size), s) * 0.5f;
            // Bullet keeps thin boxes' margins inside them, so kerbs stay square.
            return std::make_unique<btBoxShape>(
                btVector3(std::max(kThinnest, half.x), std::max(kThinnest, half.y), std::max(kThinnest, half.z)));
        }
    }
}

// Walks upward from the node and leaves the ancestor's own pose out. A child at x 1 under an
// unrotated parent at x 10 with scale 2 ends up at x 12. If the ancestor is not above the node,
// the walk runs on to the root.
RelativePose PoseWithin(const Transform& node, const Transform& ancestor) {
    RelativePose pose;
    for (const Transform* t = &node; t != nullptr && t != &ancestor; t = t->parent()) {
        // Apply this level's local transform on the outside of what was gathered below it.
        pose.position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), pose.position);
        pose.rotation = t->localRotation() * pose.rotation;
        pose.scale = Vector3::Scale(t->localScale(), pose.scale);
    }
    return pose;
}

}  // namespace runtime
