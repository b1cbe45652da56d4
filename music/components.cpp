#include "music/components.h"

void RegisterMusicComponents(ComponentRegistry& /*registry*/) {}
