#pragma once
// What the garage orbit camera and its twin share: a one-finger (or primary-button) drag
// gives the camera a turning speed that dies away after the finger lifts, and a two-finger
// pinch sets the orbit radius. Only a pointer inside the look area (a 2D collider tagged
// "Rotate") turns or zooms.
#include "platform/engine.h"

class OrbitCamera : public Behaviour {
public:
    Ref<Transform> target;  // the object orbited
    float distance = 2.0f;  // this frame's radius, copied from GlobalDistance
    float xSpeed = 20.0f;
    float ySpeed = 20.0f;
    float yMinLimit = -90.0f;
    float yMaxLimit = 90.0f;
    float distanceMin = 10.0f;
    float distanceMax = 10.0f;
    float smoothTime = 2.0f;  // how fast the turning speed dies away
    // Working state, not scene settings: degrees per frame.
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float GlobalDistance = 5.0f;  // the radius the pinch sets
    float ZoomSpeed = 1.0f;
    bool isMoveing = false;  // the pointer lies inside the look area this frame

    // Wraps one turn either way, then limits to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Update() override;

    static void Describe(TypeBuilder<OrbitCamera>& t);

protected:
    float rotationYAxis = 0.0f;  // yaw, not wrapped
    float rotationXAxis = 0.0f;  // pitch

    // The angles the camera shows now, read back in [0, 360).
    void TakeCameraAngles();
    // Runs at the start of the drag step, once a target is known.
    virtual void BeforeDrag() {}

private:
    void TestLookArea();
    void Drag();
    void Pinch();
};
