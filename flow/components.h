#pragma once
#include "platform/engine/registry.h"

// The flow folder's table of component classes that scenes may name.
void RegisterFlowComponents(ComponentRegistry& registry);
