#include "flow/components.h"

void RegisterFlowComponents(ComponentRegistry& /*registry*/) {}
