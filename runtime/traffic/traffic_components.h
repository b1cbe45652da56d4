#pragma once
#include "platform/engine/registry.h"

namespace runtime {
// The traffic platform's component classes.
void RegisterTrafficComponents(ComponentRegistry& registry);
}  // namespace runtime
