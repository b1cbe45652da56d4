#pragma once
// A driving scene's set-up manager, which finds the player's car when the scene starts:
// the scene's other components take the car from it.
#include "platform/vehicle.h"

class CurrentCarHolder {
public:
    virtual ~CurrentCarHolder() = default;
    virtual Ref<VehicleController> CurrentCar() const = 0;
};

// A manager that holds its car still when the scene opens until it is let go.
class HeldCarRelease {
public:
    virtual ~HeldCarRelease() = default;
    virtual void FixCarSpeed() = 0;
};
