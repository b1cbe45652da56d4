#pragma once
#include "platform/engine/registry.h"

namespace runtime {
// The engine's own component classes (transform, UI widgets, audio, physics, ...).
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace runtime
