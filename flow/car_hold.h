#pragma once
// What the free-drive managers do to the car they are given: put it on a spawn point and
// hold it still until their scene lets it go.
#include <string>

#include "platform/engine.h"
#include "platform/vehicle.h"

namespace car_hold {

// Gives the car the point's position and rotation.
void PlaceOn(VehicleController& car, const GameObject& point);

// Starts the engine, makes the car's body kinematic with its motion cleared and starts the
// gear change into first. Returns the body; a car without one is logged under `owner` and
// returns a missing handle.
Ref<Rigidbody> Hold(VehicleController& car, const std::string& owner);

}  // namespace car_hold
