#include "runtime/desktop/shadow_placement.h"

#include <algorithm>

#include "platform/engine/physics.h"

namespace runtime::desktop {

namespace {

// The ray starts this far above the origin: a driven car's origin sits a few centimetres
// under the road with its springs pressed.
constexpr float kRayStart = 0.5f;

}  // namespace

ShadowQuad PlaceShadow(const BlobShadow& shadow) {
    const Transform& own = shadow.transform();
    const Matrix4x4 model = own.localToWorldMatrix();
    // Half the size in the object's units; in metres, times its scale.
    const float hx = 0.5f * shadow.size.x, hz = 0.5f * shadow.size.y;
    const float x = hx * Vector3(model(0, 0), model(1, 0), model(2, 0)).magnitude();
    const float z = hz * Vector3(model(0, 2), model(1, 2), model(2, 2)).magnitude();
    const float darkness = std::clamp(shadow.darkness, 0.0f, 1.0f);
    const Vector3 origin = own.position();

    // The first surface under the object that is not part of it.
    for (const RaycastHit& hit : Physics::RaycastAll(origin + Vector3::up() * kRayStart, Vector3::down(), kRayStart + kShadowReach)) {
        const Collider* collider = hit.collider.get();
        if (!collider || collider->isTrigger || collider->transform().IsChildOf(own)) continue;
        const Vector3 normal = hit.normal.sqrMagnitude() > 0.0f ? hit.normal.normalized() : Vector3::up();
        Vector3 along = Vector3::ProjectOnPlane(own.forward(), normal);
        if (along.sqrMagnitude() < 1e-6f) along = Vector3::ProjectOnPlane(own.up(), normal);  // nose straight down
        along = along.normalized();
        const Vector3 across = Vector3::Cross(normal, along);
        ShadowQuad quad;
        quad.centre = hit.point + normal * shadow.lift;
        quad.corners[0] = quad.centre - across * x - along * z;
        quad.corners[1] = quad.centre + across * x - along * z;
        quad.corners[2] = quad.centre + across * x + along * z;
        quad.corners[3] = quad.centre - across * x + along * z;
        const float height = std::max(0.0f, hit.distance - kRayStart);
        quad.darkness = darkness * std::clamp(1.0f - height / kShadowFade, 0.0f, 1.0f);
        return quad;
    }
    ShadowQuad quad;
    const float y = shadow.lift;
    quad.corners[0] = model.MultiplyPoint3x4({-hx, y, -hz});
    quad.corners[1] = model.MultiplyPoint3x4({hx, y, -hz});
    quad.corners[2] = model.MultiplyPoint3x4({hx, y, hz});
    quad.corners[3] = model.MultiplyPoint3x4({-hx, y, hz});
    quad.centre = model.MultiplyPoint3x4({0.0f, y, 0.0f});
    quad.darkness = darkness;
    return quad;
}

}  // namespace runtime::desktop
