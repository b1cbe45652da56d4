#include "cameras/camera_gameplay.h"

#include "platform/vehicle.h"

void CameraGameplay::Awake() {
    if (auto car = FindObjectOfType<VehicleController>()) target = car->transform().SelfAs<Transform>();
    distance = GlobalDistance;
    TakeCameraAngles();
}

// The angles read back in [0, 360): a camera looking up from below the target reads a pitch
// near 360, which the clamp turns into the highest pitch, so such a grab jumps.
void CameraGameplay::BeforeDrag() {
    if (Input::GetMouseButtonDown(0) && isMoveing) TakeCameraAngles();
}

void CameraGameplay::Describe(TypeBuilder<CameraGameplay>& t) { t.Inherit<OrbitCamera>(); }
