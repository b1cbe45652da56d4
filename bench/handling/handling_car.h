#pragma once
// The handling bench's proving ground: a flat strip of asphalt, 4 km by 400 m, and a car built as the
// shipped cars are (their mass, centre of mass, chassis box and wheel mounts), with the
// assists the drive set-up gives it in the mode each preset is played in.
#include <memory>

#include "platform/vehicle.h"
#include "runtime/core/engine.h"

namespace handling {

inline constexpr float kStep = 0.02f;

class ProvingGround {
public:
    explicit ProvingGround(VehicleSettings::Handling handling);
    ~ProvingGround();

    VehicleController& car() { return *car_; }
    // Steps the engine one fixed step with this input.
    void Step(float throttle, float brake, float steer, bool handbrake);
    void Run(float seconds, float throttle, float brake, float steer, bool handbrake);
    // Full throttle until `kmh` (false if it was not reached in a minute).
    bool SpeedUpTo(float kmh);
    float forwardSpeed() const;  // m/s along the car's heading
    float yawRate() const;       // rad/s, positive turning right
    float bodySlip() const;      // rad between heading and motion, signed like the yaw

private:
    runtime::Engine engine_;
    Ref<VehicleController> car_;
};

}  // namespace handling
