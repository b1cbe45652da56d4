/*
 * AcquireCar collects the car's body, mounts and camera settings. After that Update runs down the
 * shake phase and eases the field of view, and LateUpdate reads the drag and places the rig for
 * the current mode. The modes write only targetFieldOfView, leaving the camera itself to Update.
 * The mount and trackside views make the rig a child of what they follow, and the chase takes it
 * out again. Collision acts through collisionPos, collisionRot and index, which later frames wear
 * down.
 */
#include "cameras/torvel2_camera.h"

#include <cmath>

#include "cameras/rig_home.h"

namespace {
constexpr const char* kLookAreaTag = "Rotate";
constexpr float kChaseYawRate = 3.0f;
constexpr float kFovRate = 3.0f;
constexpr float kShakeRelaxRate = 5.0f;
constexpr float kShakeRunDown = 5.0f;  // radians of shake phase a second
constexpr float kTrackSideFov = 60.0f;
constexpr float kMaxRoll = 10.0f;
// Below this closing speed along the contact normal a knock does not shake the camera.
constexpr float kShakeThreshold = 5.0f;
}  // namespace

void Torvel2_Camera::Awake() { cam = GetComponentInChildren<Camera>(); }

// The car is only remembered here; the first frame takes it, after every Awake has run.
void Torvel2_Camera::Start() {
    if (auto car = FindObjectOfType<VehicleController>()) playerCar = car->transform().SelfAs<Transform>();
}

// An empty car is accepted: AcquireCar returns at once and LateUpdate does nothing until a car is
// set.
void Torvel2_Camera::set_playerCar(const Ref<Transform>& car) {
    playerCar = car;
    AcquireCar();
}

void Torvel2_Camera::SetPlayerCar(const Ref<GameObject>& player) {
    set_playerCar(player ? player->transform().SelfAs<Transform>() : Ref<Transform>());
}

void Torvel2_Camera::AcquireCar() {
    if (!playerCar) return;
    // The mode goes back to the chase but the cycle position stays, so the next press
    // continues from where the player was.
    cameraMode = CameraMode::TPS;
    auto controller = playerCar->GetComponent<VehicleController>();
    // The controller's own body comes first, then one on the car object. With neither, playerRigid
    // stays empty and Update tries again next frame.
    playerRigid = controller && controller->body ? controller->body : playerCar->GetComponent<Rigidbody>();
    hoodCam = playerCar->GetComponentInChildren<HoodCameraMount>();
    wheelCam = playerCar->GetComponentInChildren<WheelCameraMount>();
    fixedCam = FindObjectOfType<TracksideCamera>();
    // The 10-degree downward pitch matters to the first chase frame, which backs the rig off along
    // its forward axis: for a level car and distance 6, about 5.9 behind and 1.0 above.
    transform().SetPositionAndRotation(playerCar->position(), playerCar->rotation() * Quaternion::Euler(10.0f, 0.0f, 0.0f));
    if (auto settings = playerCar->GetComponent<VehicleCameraSettings>()) settings->Apply();
}

void Torvel2_Camera::Update() {
    TestLookArea();
    if (!playerCar || !playerRigid) {
        AcquireCar();
        return;
    }
    const float dt = Time::deltaTime();
    // The last step may land just below zero, which the cosine in Chase hardly notices.
    if (index > 0.0f) index -= kShakeRunDown * dt;
    if (cam) cam->fieldOfView = Mathf::Ease(cam->fieldOfView, targetFieldOfView, kFovRate, dt);
}

void Torvel2_Camera::TestLookArea() {
    const Vector3 pointer = Input::mousePosition();
    const RaycastHit2D hit = Physics2D::Raycast(Vector2(pointer.x, pointer.y), Vector2::zero());
    isMoveing = hit && hit.collider->CompareTag(kLookAreaTag);
}

void Torvel2_Camera::LateUpdate() {
    // Update may have acquired the car earlier in this same frame, so the references are tested
    // again here.
    if (!playerCar || !playerRigid || !playerCar->gameObject().activeInHierarchy()) return;
    if (Input::GetKeyDown(VehicleSettings::Global()->changeCameraKey)) ChangeCamera();
    TouchLook();
    // A missing mount hands on to the next mode, one mode a frame.
    switch (cameraMode) {
        case CameraMode::TPS: Chase(); break;
        case CameraMode::FPS:
            if (hoodCam) MountView(hoodCam->transform(), hoodCameraFOV, true);
            else ChangeCamera();
            break;
        case CameraMode::WHEEL:
            if (wheelCam) MountView(wheelCam->transform(), wheelCameraFOV, false);
            else ChangeCamera();
            break;
        case CameraMode::FIXED:
            // Without a trackside camera the count goes from 3 to 4 and wraps to 0, the chase,
            // which needs no mount.
            if (fixedCam) TracksideView();
            else ChangeCamera();
            break;
    }
}

void Torvel2_Camera::TouchLook() {
    if (Input::touchCount() < 1) return;
    const Touch touch = Input::GetTouch(0);
    // A resting finger adds nothing, and a second finger stops the look altogether.
    if (touch.phase != TouchPhase::Moved || !isMoveing || Input::touchCount() != 1) return;
    if (GR) {
        Debug::Log("toched-------");
        if (!GR->Raycast(touch.position).empty()) return;
    }
    // A 50-pixel drag gives 20 look units: 20 degrees on a mount, or 40 degrees of yaw in the
    // chase with rotsens 2.
    looking.x -= touch.deltaPosition.y * sens;
    looking.y += touch.deltaPosition.x * sens;
}

void Torvel2_Camera::ChangeCamera() {
    cameraSwitchCount += 1;
    // Also catches a count a script set out of the cycle.
    if (cameraSwitchCount >= 4 || cameraSwitchCount < 0) cameraSwitchCount = 0;
    // The offset means height in the chase and degrees on a mount, so it is not carried from one
    // mode to the next.
    looking = Vector3::zero();
    if (fixedCam) fixedCam->tracking = false;
    // The cast relies on the wrap above: the count is 0 to 3 here, matching the enum's values.
    cameraMode = static_cast<CameraMode>(cameraSwitchCount);
}

void Torvel2_Camera::Chase() {
    const float dt = Time::deltaTime();
    if (dt == 0.0f) return;  // paused: the rig stays put
    Transform& rig = transform();
    // Leaves the mount with its world pose kept, so yaw and height ease from where the last view
    // stood.
    if (rig.parent()) rig.SetParent(nullptr, true);
    const Vector3 carPosition = playerCar->position();
    if (targetPosition.sqrMagnitude() < 1e-10f) {
        targetPosition = carPosition - rig.forward() * distance;
        rig.set_position(targetPosition);
    }

    const Vector3 local = playerCar->InverseTransformDirection(playerRigid->velocity);
    speed = local.z * 3.6f;
    // With the shake run down the cosine is about 1 and adds 5 degrees: the defaults give 60 when
    // standing and 75 from 150 km/h. A knock restarts the phase and makes the view swing around
    // that.
    targetFieldOfView = minimumFOV + (maximumFOV - minimumFOV) * Mathf::Clamp01(speed / 150.0f) + 5.0f * std::cos(index);

    // Only a slide of a metre a second or more rolls the view, and then in proportion.
    const float side = std::trunc(Mathf::Clamp(-local.x, -1.0f, 1.0f));
    // A slide of 10 m/s rolls the view 15 * 0.2 = 3 degrees, against the sign of local.x.
    tiltAngle = maximumTilt * side * Mathf::Clamp01(std::fabs(local.x) / 50.0f);

    // With Ysens 0.2 these limits let the player lower the camera by 0.8 or raise it by 4.8.
    looking.x = Mathf::Clamp(looking.x, -4.0f, 24.0f);
    rotationDamping = kChaseYawRate;
    const float wantedYaw = playerCar->eulerAngles().y + looking.y * rotsens;
    const float yaw = Mathf::EaseAngle(rig.eulerAngles().y, wantedYaw, rotationDamping, dt);
    // The last term lowers a standing car's view by 0.5 and fades out by 20 km/h: at height 2 that
    // is 1.5 at rest and 1.75 at 10 km/h.
    const float wantedHeight =
        carPosition.y + height + Ysens * looking.x + (-0.5f + 0.5f * Mathf::Clamp01(speed / 20.0f));
    const float eased = Mathf::Ease(rig.position().y, wantedHeight, heightDamping, dt);

    // Only yaw and height are eased. The horizontal distance is set exactly, so a fast car cannot
    // pull away from the camera.
    Vector3 position = carPosition - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * distance;
    position.y = eased;
    rig.set_position(position);
    rig.LookAt(carPosition + Vector3::up());
    const Vector3 angles = rig.eulerAngles();
    // Roll comes after LookAt, which would level it again.
    rig.set_eulerAngles(Vector3(angles.x, angles.y, Mathf::Clamp(tiltAngle, -kMaxRoll, kMaxRoll)));

    // The shake targets relax to rest while the pivot eases towards them, so a knock swells and
    // fades instead of jumping. It moves the pivot, not the rig, or the next frame's yaw and
    // height would ease from a shaken pose.
    collisionPos = Vector3::Ease(collisionPos, Vector3::zero(), kShakeRelaxRate, dt);
    collisionRot = Quaternion::Ease(collisionRot, Quaternion::identity(), kShakeRelaxRate, dt);
    if (pivot) {
        Transform& shaken = pivot->transform();
        shaken.set_localPosition(Vector3::Ease(shaken.localPosition(), collisionPos, kShakeRelaxRate, dt));
        shaken.set_localRotation(Quaternion::Ease(shaken.localRotation(), collisionRot, kShakeRelaxRate, dt));
    }
}

// Attached, the rig rides with the mount even while paused; only the look offset is ours.
void Torvel2_Camera::MountView(Transform& mount, float fieldOfView, bool hood) {
    Transform& rig = transform();
    // True only on the first frame at this mount, so the field of view is set once and the marker
    // is requested once per attachment.
    if (rig.parent() != &mount) {
        rig.SetParent(&mount, false);
        rig.SetPositionAndRotation(mount.position(), mount.rotation());
        targetFieldOfView = fieldOfView;
        if (hood) hoodCam->FixShake();
        KeepHome();
    }
    // The rotation restarts from the mount each frame because looking is the whole offset, not a
    // step; without this it would add up.
    rig.set_rotation(mount.rotation());
    rig.Rotate(looking, true);
}

// On a mount the rig belongs to the car's tree, which may outlive this scene.
void Torvel2_Camera::KeepHome() {
    // One marker lasts for the rig's life, however often it changes mounts.
    if (home_) return;
    home_ = GameObject::Create("CameraRigHome");
    home_->AddComponent<RigHome>()->rig = gameObjectRef();
}

void Torvel2_Camera::OnDestroy() {
    // If the rig goes first, its marker must not stay behind in the scene.
    if (home_) Object::Destroy(home_);
}

void Torvel2_Camera::TracksideView() {
    Transform& rig = transform();
    Transform& trackside = fixedCam->transform();
    // Attaching also starts the tracking that ChangeCamera stops on every switch. The look offset
    // is not applied in this view.
    if (rig.parent() != &trackside) {
        rig.SetParent(&trackside, false);
        rig.SetPositionAndRotation(trackside.position(), trackside.rotation());
        targetFieldOfView = kTrackSideFov;
        fixedCam->target = playerCar->gameObjectRef();
        fixedCam->tracking = true;
    }
    // A trackside camera left under something that moves would drift off its spot.
    if (trackside.parent()) trackside.SetParent(nullptr, true);
}

void Torvel2_Camera::Collision(const ::Collision& collision) {
    if (!isEnabled() || cameraMode != CameraMode::TPS || collision.contacts.empty()) return;
    const Vector3 normal = collision.contacts[0].normal;
    // A hit straight from above or below (a kerb, a landing) is not shaken.
    const Vector3 v = collision.relativeVelocity * (1.0f - std::fabs(Vector3::Dot(transform().up(), normal)));
    // The length is tested before dividing, so a hit with nothing left after the scaling gets a
    // zero direction and fails the threshold.
    const float size = v.magnitude();
    const Vector3 direction = size > 1e-5f ? v / size : Vector3::zero();
    if (size * std::fabs(Vector3::Dot(normal, direction)) < kShakeThreshold) return;
    // A v of 10 m/s along the view makes lv.z a third: an offset of 1 and a pitch of 10 degrees.
    // Offsets of successive knocks add up, while the rotation is replaced.
    const Vector3 lv = transform().InverseTransformDirection(v) / 30.0f;
    collisionPos = collisionPos - lv * 3.0f;
    collisionRot = Quaternion::Euler(-30.0f * lv.z, -30.0f * lv.y, -30.0f * lv.x);
    const float impact = collision.relativeVelocity.magnitude();
    // Chase writes this target anew on each unpaused frame, so the narrowing lasts only until
    // then.
    if (cam) targetFieldOfView = cam->fieldOfView - Mathf::Min(impact, 15.0f);
    // A 20 m/s impact starts the phase at 4 radians, which run down in 0.8 s; the cap of 10 means
    // two seconds at most.
    index = Mathf::Min(impact / 5.0f, 10.0f);
}

void Torvel2_Camera::Describe(TypeBuilder<Torvel2_Camera>& t) {
    t.Field("playerCar", &Torvel2_Camera::playerCar);
    t.Field("playerRigid", &Torvel2_Camera::playerRigid);
    t.Field("cam", &Torvel2_Camera::cam);
    t.Field("pivot", &Torvel2_Camera::pivot);
    t.Field("cameraMode", &Torvel2_Camera::cameraMode);
    t.Field("distance", &Torvel2_Camera::distance);
    t.Field("height", &Torvel2_Camera::height);
    t.Field("heightDamping", &Torvel2_Camera::heightDamping);
    t.Field("rotationDamping", &Torvel2_Camera::rotationDamping);
    t.Field("targetFieldOfView", &Torvel2_Camera::targetFieldOfView);
    t.Field("minimumFOV", &Torvel2_Camera::minimumFOV);
    t.Field("maximumFOV", &Torvel2_Camera::maximumFOV);
    t.Field("hoodCameraFOV", &Torvel2_Camera::hoodCameraFOV);
    t.Field("wheelCameraFOV", &Torvel2_Camera::wheelCameraFOV);
    t.Field("maximumTilt", &Torvel2_Camera::maximumTilt);
    t.Field("tiltAngle", &Torvel2_Camera::tiltAngle);
    t.Field("cameraSwitchCount", &Torvel2_Camera::cameraSwitchCount);
    t.Field("hoodCam", &Torvel2_Camera::hoodCam);
    t.Field("wheelCam", &Torvel2_Camera::wheelCam);
    t.Field("fixedCam", &Torvel2_Camera::fixedCam);
    t.Field("targetPosition", &Torvel2_Camera::targetPosition);
    t.Field("speed", &Torvel2_Camera::speed);
    t.Field("collisionPos", &Torvel2_Camera::collisionPos);
    t.Field("collisionRot", &Torvel2_Camera::collisionRot);
    t.Field("index", &Torvel2_Camera::index);
    t.Field("looking", &Torvel2_Camera::looking);
    t.Field("sens", &Torvel2_Camera::sens);
    t.Field("rotsens", &Torvel2_Camera::rotsens);
    t.Field("Ysens", &Torvel2_Camera::Ysens);
    t.Field("GR", &Torvel2_Camera::GR);
    t.Field("isMoveing", &Torvel2_Camera::isMoveing);
    // Assigning through this name runs the setter and so acquires the car; the playerCar field
    // above only stores the reference.
    t.Property<Ref<Transform>>(
        "_playerCar", [](Torvel2_Camera& c) { return c.get_playerCar(); },
        [](Torvel2_Camera& c, const Ref<Transform>& car) { c.set_playerCar(car); });
    t.Op("ChangeCamera", &Torvel2_Camera::ChangeCamera);
}
