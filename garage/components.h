#pragma once
#include "platform/engine/registry.h"

// The garage folder's table of component classes that scenes may name.
void RegisterGarageComponents(ComponentRegistry& registry);
