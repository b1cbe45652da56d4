#pragma once
// Where a blob shadow lies: on the ground under its object, in the plane of whatever it
// stands on, so a car on a ramp or a kerb has its shadow along the slope rather than cut
// into it or hanging over it.
#include "platform/engine/math.h"
#include "platform/engine/render.h"

namespace runtime::desktop {

struct ShadowQuad {
    Vector3 corners[4];  // lower-left, lower-right, upper-right, upper-left
    Vector3 centre;
    float darkness = 0.0f;
};

// Metres below the object the ground is looked for; past that (or with no physics world)
// the shadow lies in the object's own X-Z plane, `lift` above its origin.
constexpr float kShadowReach = 20.0f;
// Metres above the ground over which a rising object's shadow fades out.
constexpr float kShadowFade = 4.0f;

ShadowQuad PlaceShadow(const BlobShadow& shadow);

}  // namespace runtime::desktop
