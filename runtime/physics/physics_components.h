#pragma once
#include "platform/engine/registry.h"

namespace runtime {
// Rigidbody and the colliders, for scenes and scripts.
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace runtime
