#pragma once
// The session runner's driving input (`drive throttle=F brake=F steer=F handbrake=0|1`).
// Values hold until changed; a command that omits one keeps its old value. Every car that
// reads player input adds it to the keyboard's.
#include <optional>

namespace runtime {

struct DriveCommand {
    std::optional<float> throttle;  // 0..1
    std::optional<float> brake;     // 0..1
    std::optional<float> steer;     // -1..1, +1 full right
    std::optional<bool> handbrake;
};

struct VehicleInput {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
};

// Values are clamped to their ranges.
void SetDriveInput(const DriveCommand& command);
// Back to no input (between sessions and tests).
void ClearDriveInput();
VehicleInput CurrentDriveInput();

// The desktop's game controller, as the window last read it; none headless.
void SetPadInput(const VehicleInput& input);
VehicleInput CurrentPadInput();

}  // namespace runtime
