#include "driving/components.h"

#include "driving/drift_manager.h"

void RegisterDrivingComponents(ComponentRegistry& registry) {
    registry.Add<Drift_Manager>("Drift_Manager");
}
