#pragma once
// A follow camera circling a pivot on the player's car at a set angle and height. Dragging
// on the car turns it, a wall between camera and car pulls it in, its field of view widens
// with speed, and a screen button switches between a top view and a perspective view.
#include <string>

#include "platform/engine.h"
#include "platform/engine/physics.h"

class CarCamera : public Behaviour {
public:
    static Ref<CarCamera> instance;  // the last one created

    Ref<Camera> cam;  // the scene's main camera, taken at start
    // Speed source; the first mesh collider under it is what the player drags.
    Ref<Rigidbody> playerRigid;
    float minimumFOV = 50.0f;
    float maximumFOV = 70.0f;  // at 50 m/s and above
    bool Follow = false;       // off: the camera only turns toward the pivot
    int raycastLayers = LayerMask::kEverything;  // the complement of ignoreLayers, from start
    int ignoreLayers = LayerMask::kEverything;
    std::string CamraState;  // "Top_View"; anything else is the perspective view
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    Ref<Transform> PivotCam;
    Vector3 target;          // the pivot raised by OffsetCamY
    float OffsetCamY = 2.0f;  // the obstruction ray starts OffsetCamY + 1 above the pivot
    float maxDistance = 6.0f;
    float minDistance = 5.0f;
    float currDistance = 6.0f;
    float xSpeed = 1.0f;   // degrees per dragged pixel
    float ySpeed = 0.01f;  // height per dragged pixel
    float yMinLimit = 10.0f;
    float yMaxLimit = 60.0f;
    float x = 0.0f;  // yaw offset from the pivot's heading
    float y = 0.0f;  // height above the pivot
    Vector3 newPosition;
    float currentRotationAngle = 0.0f;

    void SwitchCamera();
    void DragEvent(const PointerEventData& eventData);
    void SetInput(float xInput, float yInput);
    void CameraLookAround();
    // Below min gives min, otherwise above max gives max.
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override { CameraLookAround(); }

    static void Describe(TypeBuilder<CarCamera>& t);

private:
    void HookUpDragging();
};
