#pragma once
// The orbit camera's twin for a scene with a car: it orbits the scene's car and, when the
// player grabs it, starts from the angles the camera shows rather than its own.
#include "cameras/orbit_camera.h"

class CameraGameplay : public OrbitCamera {
public:
    void Awake() override;

    static void Describe(TypeBuilder<CameraGameplay>& t);

protected:
    void BeforeDrag() override;
};
