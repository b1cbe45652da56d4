#pragma once
// Bullet shapes for our collider parts, and where a collider sits relative to its body.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/engine/physics.h"

namespace runtime {

// `scale` is the collider's world scale; negative scales count as positive.
std::unique_ptr<btCollisionShape> MakeShape(const Collider::ShapePart& part, Vector3 scale);

// A transform's pose and scale in the frame of one of its ancestors (or itself), composed
// from local values so that it does not wobble as the ancestor moves.
struct RelativePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
};
RelativePose PoseWithin(const Transform& node, const Transform& ancestor);

}  // namespace runtime
