#pragma once
#include "platform/engine/registry.h"

namespace runtime {
// The vehicle platform's component classes.
void RegisterVehicleComponents(ComponentRegistry& registry);
}  // namespace runtime
