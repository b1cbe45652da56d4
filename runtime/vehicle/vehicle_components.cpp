#include "runtime/vehicle/vehicle_components.h"

#include "platform/vehicle.h"

namespace runtime {

void RegisterVehicleComponents(ComponentRegistry& registry) {
    registry.Add<VehicleController>("VehicleController");
}

}  // namespace runtime
