/*
 * Registers each vehicle component class under a string equal to its class name, so renaming a
 * class here leaves two places to change.
 */
#include "runtime/vehicle/vehicle_components.h"

#include "platform/vehicle.h"

namespace runtime {

void RegisterVehicleComponents(ComponentRegistry& registry) {
    registry.Add<VehicleController>("VehicleController");
    registry.Add<HoodCameraMount>("HoodCameraMount");
    registry.Add<WheelCameraMount>("WheelCameraMount");
    registry.Add<TracksideCamera>("TracksideCamera");
    registry.Add<VehicleCameraSettings>("VehicleCameraSettings");
}

}  // namespace runtime
