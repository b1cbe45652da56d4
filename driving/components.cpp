#include "driving/components.h"

#include "driving/car_repair_system.h"
#include "driving/damage_manager.h"
#include "driving/drift_manager.h"
#include "driving/drive_controls.h"
#include "driving/fuel_system.h"
#include "driving/show_ad.h"

void RegisterDrivingComponents(ComponentRegistry& registry) {
    registry.Add<Drift_Manager>("Drift_Manager");
    registry.Add<Damage_Manager>("Damage_Manager");
    registry.Add<CarRepairSystem>("CarRepairSystem");
    registry.Add<FuelSystem>("FuelSystem");
    registry.Add<ShowAd>("ShowAd");
    registry.Add<DriveControls>("DriveControls");
}
