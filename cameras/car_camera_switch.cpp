/*
 * Toggle reads the current view from whether the CarCamera's object is active, so it keeps no
 * state of its own and follows changes made elsewhere.
 */
#include "cameras/car_camera_switch.h"

#include "platform/vehicle.h"

void CarCameraSwitch::Toggle() {
    if (!carCamera || !chaseCamera) {
        Debug::LogError("CarCameraSwitch needs its carCamera and chaseCamera");
        return;
    }
    GameObject& alternative = carCamera->gameObject();
    if (alternative.activeSelf()) {
        alternative.SetActive(false);
        chaseCamera->SetActive(true);
        return;
    }
    HandOverCar();
    // With the chase camera off, the CarCamera's own camera is the main one when it starts.
    chaseCamera->SetActive(false);
    alternative.SetActive(true);
}

void CarCameraSwitch::HandOverCar() {
    // A pivot that is already set is kept, so the search runs only until a car has been found.
    if (carCamera->PivotCam) return;
    auto car = FindObjectOfType<VehicleController>();
    if (!car) return;
    carCamera->PivotCam = car->transform().SelfAs<Transform>();
    // The car's own body reference comes first, and the component lookup serves only when it is
    // empty.
    carCamera->playerRigid = car->body ? car->body : car->GetComponent<Rigidbody>();
}

void CarCameraSwitch::Describe(TypeBuilder<CarCameraSwitch>& t) {
    t.Field("carCamera", &CarCameraSwitch::carCamera);
    t.Field("chaseCamera", &CarCameraSwitch::chaseCamera);
    t.Op("Toggle", &CarCameraSwitch::Toggle);
}
