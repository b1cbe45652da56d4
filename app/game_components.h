#pragma once
#include "platform/engine/registry.h"

namespace app {
// Fills the registry with the engine's own components and every game folder's table.
void RegisterAllComponents(ComponentRegistry& registry);
}  // namespace app
