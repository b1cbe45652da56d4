#include "flow/car_hold.h"

#include "platform/engine/physics.h"

namespace car_hold {
namespace {
constexpr int kFirstGear = 0;
}  // namespace

void PlaceOn(VehicleController& car, const GameObject& point) {
    const Transform& spawn = point.transform();
    car.transform().SetPositionAndRotation(spawn.position(), spawn.rotation());
}

Ref<Rigidbody> Hold(VehicleController& car, const std::string& owner) {
    car.StartEngine();
    Ref<Rigidbody> body = car.body ? car.body : car.GetComponent<Rigidbody>();
    if (!body) {
        Debug::LogError(owner + ": car \"" + car.gameObject().name + "\" has no Rigidbody to hold");
        return body;
    }
    body->isKinematic = true;
    // A restart finds the car moving; it must not set off again with that speed.
    body->velocity = Vector3::zero();
    body->angularVelocity = Vector3::zero();
    car.StartGearChange(kFirstGear);
    return body;
}

}  // namespace car_hold
