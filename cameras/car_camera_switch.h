#pragma once
// Swaps a driving scene's view between the chase rig's camera and a CarCamera beside it.
// The car comes in from the garage, so the scene cannot name it: the first swap hands the
// scene's car to the CarCamera (as its pivot and speed source) before the CarCamera starts.
#include "cameras/car_camera.h"
#include "platform/engine.h"

class CarCameraSwitch : public Behaviour {
public:
    Ref<CarCamera> carCamera;     // on its own camera object, inactive until the first swap
    Ref<GameObject> chaseCamera;  // the rig's camera object

    // Chase to CarCamera, or back.
    void Toggle();

    static void Describe(TypeBuilder<CarCameraSwitch>& t);

private:
    void HandOverCar();
};
