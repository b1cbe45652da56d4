#include "runtime/vehicle/vehicle_input.h"

#include <algorithm>

namespace runtime {

namespace {
VehicleInput g_input;
}

void SetDriveInput(const DriveCommand& command) {
    if (command.throttle) g_input.throttle = std::clamp(*command.throttle, 0.0f, 1.0f);
    if (command.brake) g_input.brake = std::clamp(*command.brake, 0.0f, 1.0f);
    if (command.steer) g_input.steer = std::clamp(*command.steer, -1.0f, 1.0f);
    if (command.handbrake) g_input.handbrake = *command.handbrake;
}

void ClearDriveInput() { g_input = VehicleInput{}; }

VehicleInput CurrentDriveInput() { return g_input; }

}  // namespace runtime
