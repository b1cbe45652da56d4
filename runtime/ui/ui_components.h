#pragma once
#include "platform/engine/registry.h"

namespace runtime {
// The engine's UI widgets, audio, cameras and renderers, and 2D colliders, by the names
// scenes use.
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace runtime
