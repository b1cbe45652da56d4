#pragma once
// A touch orbit camera around the car. Free: one finger orbits, two fingers pinch the
// distance, and after a while without input the camera turns by itself. Locked: it glides
// to the preset pose and takes no input. Interior: it glides to the preset pose, then the
// player looks around with reversed drags. Animated: something else moves its angles.
// A frame in which any touch lies on a user-interface element counts as having no touches.
#include "platform/engine.h"

enum class CameraState { Free = 0, Locked = 1, Animated = 2, Intrior = 3 };

class CameraRotate : public Behaviour {
public:
    static Ref<CameraRotate> instance;  // the last one created

    CameraState cameraState = CameraState::Locked;
    Ref<Transform> targetObject;
    Vector3 targetOffset;  // world space, subtracted from the camera position
    float averageDistance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;  // smoothing of rotation and distance, per frame
    float maxZoomDampening = 5.0f;
    float lerpSpeed = 2.5f;
    float rotateOnOff = 1.0f;  // idle time before the auto-turn, counted 0.02 a frame; <= 0: never
    // The preset pose of the locked and interior states; scene logic sets them.
    float x = 0.0f;
    float y = 0.0f;
    float distance = 0.0f;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    Vector3 position;
    bool isIntriorSetted = false;  // interior pose reached: the player may look around
    int direction = 1;             // sign of the idle turn

    // Working state.
    Quaternion currentRotation;
    Quaternion desiredRotation;
    Quaternion rotation;
    float idleTimer = 0.0f;
    float idleSmooth = 0.0f;  // ramp of the idle turn, 0 to 1
    float lastDist = 0.0f;    // minus the finger spacing of the previous pinch frame

    void Init();
    bool isCameraRotateSetted() const;
    // Places the camera for a rotation without turning it, and takes its angles from it.
    void SetCameraPosition(Quaternion positionQua);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CameraRotate>& t);

private:
    void TakeInput(const std::vector<Touch>& touches);
    void IdleTurn();
    void Pinch(const Touch& first, const Touch& second);
    void ApplyPitchRule();
};
