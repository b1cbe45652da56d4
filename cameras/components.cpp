/*
 * Ties each camera class to the name a scene uses for it; CameraRotate and Camerarotate are
 * separate classes whose names differ only in case, so the spelling must be exact.
 */
#include "cameras/components.h"

#include "cameras/camera_gameplay.h"
#include "cameras/camera_position.h"
#include "cameras/camera_rotate.h"
#include "cameras/camerarotate.h"
#include "cameras/car_camera.h"
#include "cameras/car_camera_switch.h"
#include "cameras/drag_mouse_orbit.h"
#include "cameras/torvel2_camera.h"

// A new camera class needs its header included above and an entry here.
void RegisterCamerasComponents(ComponentRegistry& registry) {
    registry.Add<DragMouseOrbit>("DragMouseOrbit");
    registry.Add<CameraGameplay>("CameraGameplay");
    registry.Add<cameraPosition>("cameraPosition");
    registry.Add<CameraRotate>("CameraRotate");
    registry.Add<Camerarotate>("Camerarotate");
    registry.Add<CarCamera>("CarCamera");
    registry.Add<CarCameraSwitch>("CarCameraSwitch");
    registry.Add<Torvel2_Camera>("Torvel2_Camera");
}
