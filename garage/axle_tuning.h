#pragma once
// Ride height and camber as the garage's sliders put them on a car. Shared by the tuning
// shop and the two components of the earlier save layout, which do the same work.
#include <string_view>

#include "flow/menumanager.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

namespace garage {

enum class Axle { Front, Rear };

// The VehicleController of Cars[car] of the garage menu, or nullptr with one log line.
VehicleController* CarController(const Menumanager* menu, int car, std::string_view owner);
// Sets the slider without telling its listeners and reads it back, so the value is clamped
// to the slider's range. Without a slider the value is used as it is.
float SetSliderQuietly(const Ref<Slider>& slider, float value);
// Target position of both springs of the axle; strength and damper stay.
void SetRideHeight(VehicleController& car, Axle axle, float height);
// A camber change also wakes the car's body, so it settles on its new wheels.
void SetCamber(VehicleController& car, Axle axle, float camber);

}  // namespace garage
