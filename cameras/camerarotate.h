#pragma once
// The mouse-driven sibling of CameraRotate, for desktop use: the left button orbits, the
// wheel zooms (as does the middle button with Left Alt and Left Control held), and the
// camera turns by itself after a while without a button. Without a target it makes one
// ("Cam Target") in front of itself.
#include "platform/engine.h"

class Camerarotate : public Behaviour {
public:
    Ref<Transform> targetObject;
    Vector3 targetOffset;
    float averageDistance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;
    float rotateOnOff = 1.0f;

    // Working state.
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    Quaternion currentRotation;
    Quaternion desiredRotation;
    Quaternion rotation;
    Vector3 position;
    float idleTimer = 0.0f;
    float idleSmooth = 0.0f;

    void Init();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<Camerarotate>& t);

private:
    void Orbit();
    void IdleTurn();
    void EaseRotation(float factor);
};
