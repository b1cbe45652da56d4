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

class VehicleSim {
public:
    explicit VehicleSim(VehicleController& car) : car_(car) {}

    // Before the physics step: outputs of the last step, then tuning, drive, assists.
    void Step(float dt);

private:
    btRaycastVehicle* Ensure();
    void ReadOutputs(btRaycastVehicle& vehicle);
    void Tune(btRaycastVehicle& vehicle, const VehicleSettings::Preset& preset);
    void Drive(btRaycastVehicle& vehicle, const VehicleSettings::Preset& preset, float dt);
    void Assist(const VehicleSettings::Preset& preset, float dt);
    void PlaceVisuals(btRaycastVehicle& vehicle);

    VehicleController& car_;
    std::weak_ptr<btActionInterface> action_;
    btRaycastVehicle* vehicle_ = nullptr;
    BodyRecord* record_ = nullptr;
};

}  // namespace runtime
