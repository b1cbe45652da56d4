#include "driving/components.h"

void RegisterDrivingComponents(ComponentRegistry& /*registry*/) {}
