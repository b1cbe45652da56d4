#include "cameras/components.h"

void RegisterCamerasComponents(ComponentRegistry& /*registry*/) {}
