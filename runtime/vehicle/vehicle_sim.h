#pragma once
// The car in Bullet: a raycast vehicle acting on the controller's rigid body. It lives as
// an action of the body's physics record, so it leaves the world with the body; the
// controller only keeps a weak hold and builds it again when the body comes back.
#include <memory>

#include "platform/vehicle.h"

class btActionInterface;
class btRaycastVehicle;

namespace runtime {

struct BodyRecord;
class CarAction;

class VehicleSim {
public:
    explicit VehicleSim(VehicleController& car) : car_(car) {}

    // Before the physics step: outputs of the last step, then tuning, drive, assists.
    void Step(float dt);

private:
    btRaycastVehicle* Ensure();
    // `dt` is the step the outputs come from (the same fixed step).
    void ReadOutputs(btRaycastVehicle& vehicle, float dt);
    void Tune(btRaycastVehicle& vehicle, const VehicleSettings::Preset& preset);
    void Drive(btRaycastVehicle& vehicle, const VehicleSettings::Preset& preset, float dt);
    void Assist(const VehicleSettings::Preset& preset, float dt);
    void PlaceVisuals(btRaycastVehicle& vehicle);

    VehicleController& car_;
    std::weak_ptr<btActionInterface> action_;
    CarAction* carAction_ = nullptr;  // the same action, for what it saw
    btRaycastVehicle* vehicle_ = nullptr;
    BodyRecord* record_ = nullptr;
    // The motion's heading at the last step, rad about the up axis, for the path's turn rate.
    float lastHeading_ = 0.0f;
    bool headingKnown_ = false;
    Vector3 lift_;  // the suspension's push in the body's velocity, m/s
};

}  // namespace runtime
