#pragma once
#include "platform/engine/registry.h"

// The driving folder's table of component classes that scenes may name.
void RegisterDrivingComponents(ComponentRegistry& registry);
