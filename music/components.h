#pragma once
#include "platform/engine/registry.h"

// The music folder's table of component classes that scenes may name.
void RegisterMusicComponents(ComponentRegistry& registry);
