#pragma once
#include "platform/engine/registry.h"

// The cameras folder's table of component classes that scenes may name.
void RegisterCamerasComponents(ComponentRegistry& registry);
