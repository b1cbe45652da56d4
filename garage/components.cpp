#include "garage/components.h"

void RegisterGarageComponents(ComponentRegistry& /*registry*/) {}
