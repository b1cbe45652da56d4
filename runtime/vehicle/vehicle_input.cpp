/*
 * Keeps the session's and the controller's driving input in two separate globals, which
 * VehicleController::ReadInput adds to the axes and held values before clamping the sum.
 */
#include "runtime/vehicle/vehicle_input.h"

#include <algorithm>

namespace runtime {

namespace {
VehicleInput g_input;
VehicleInput g_pad;
}

void SetDriveInput(const DriveCommand& command) {
    if (command.throttle) g_input.throttle = std::clamp(*command.throttle, 0.0f, 1.0f);
    if (command.brake) g_input.brake = std::clamp(*command.brake, 0.0f, 1.0f);
    if (command.steer) g_input.steer = std::clamp(*command.steer, -1.0f, 1.0f);
    if (command.handbrake) g_input.handbrake = *command.handbrake;
}

void ClearDriveInput() { g_input = VehicleInput{}; }

VehicleInput CurrentDriveInput() { return g_input; }

// Replaces all four values at once, where SetDriveInput keeps omitted ones; ClearDriveInput does
// not reset them.
void SetPadInput(const VehicleInput& input) {
    g_pad.throttle = std::clamp(input.throttle, 0.0f, 1.0f);
    g_pad.brake = std::clamp(input.brake, 0.0f, 1.0f);
    g_pad.steer = std::clamp(input.steer, -1.0f, 1.0f);
    g_pad.handbrake = input.handbrake;
}

VehicleInput CurrentPadInput() { return g_pad; }

}  // namespace runtime
