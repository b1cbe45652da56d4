#pragma once
// The driving scenes' camera rig: the object carrying this component, a child `pivot` that
// takes the impact shake, and the camera below it. Four modes, cycled by a screen button
// or the platform's change-camera key: a chase view behind the car, the hood and wheel
// mounts' views and the scene's trackside camera. One-finger drags in the look area (a 2D
// collider tagged "Rotate") look around.
#include "platform/engine.h"
#include "platform/engine/ui/canvas.h"
#include "platform/vehicle.h"

enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3 };

class Torvel2_Camera : public Behaviour {
public:
    Ref<Transform> playerCar;
    Ref<Rigidbody> playerRigid;
    Ref<Camera> cam;
    Ref<GameObject> pivot;
    CameraMode cameraMode = CameraMode::TPS;
    float distance = 6.0f;
    float height = 2.0f;
    float heightDamping = 7.0f;
    float rotationDamping = 5.0f;  // the chase step forces 3
    float targetFieldOfView = 60.0f;
    float minimumFOV = 55.0f;  // standing and reversing
    float maximumFOV = 70.0f;  // at 150 km/h and above
    float hoodCameraFOV = 70.0f;
    float wheelCameraFOV = 60.0f;
    float maximumTilt = 15.0f;  // roll at full slide, before the ±10 limit
    float tiltAngle = 0.0f;
    int cameraSwitchCount = 0;  // position in the mode cycle, 0 to 3
    Ref<HoodCameraMount> hoodCam;
    Ref<WheelCameraMount> wheelCam;
    Ref<TracksideCamera> fixedCam;
    Vector3 targetPosition;  // zero until the chase has placed the rig
    float speed = 0.0f;      // signed forward km/h
    Vector3 collisionPos;
    Quaternion collisionRot = Quaternion::identity();
    float index = 0.0f;  // shake phase, radians
    // The player's look offset: x pitch (in the chase a height term), y yaw.
    Vector3 looking;
    float sens = 0.4f;     // look units per dragged pixel
    float rotsens = 2.0f;  // chase yaw degrees per look unit
    float Ysens = 0.2f;    // chase height per look unit
    Ref<GraphicRaycaster> GR;  // optional: drags over the user interface do not look
    bool isMoveing = false;    // the pointer lies in the look area this frame

    Ref<Transform> get_playerCar() const { return playerCar; }
    void set_playerCar(const Ref<Transform>& car);
    void SetPlayerCar(const Ref<GameObject>& player);
    void ChangeCamera();
    // Impact shake from a collision report; nothing forwards the car's reports yet.
    void Collision(const ::Collision& collision);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Torvel2_Camera>& t);

private:
    void AcquireCar();
    void TestLookArea();
    void TouchLook();
    void Chase();
    void MountView(Transform& mount, float fieldOfView, bool hood);
    void TracksideView();
    void KeepHome();

    Ref<GameObject> home_;  // the RigHome marker in this rig's scene, once it rode a mount
};
