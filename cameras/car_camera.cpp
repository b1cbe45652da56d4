/*
 * Each physics step eases a heading and a height toward the pivot's, puts the camera behind the
 * pivot at currDistance, and then adjusts that distance by a ray cast toward the camera. Drags,
 * SetInput and SwitchCamera only change the offsets x and y and the limits; the next
 * CameraLookAround turns them into movement. Start reads playerRigid and ignoreLayers once, so
 * both must be set before it runs. Without a pivot the step does nothing.
 */
#include "cameras/car_camera.h"

#include "platform/engine/ui/event_trigger.h"

Ref<CarCamera> CarCamera::instance;

namespace {
constexpr const char* kTopView = "Top_View";
constexpr const char* kPerspectiveView = "Prespective_View";
constexpr float kObstructionReach = 5.0f;
// A wall closes in fast; open space lets the camera drift back out slowly.
constexpr float kPullInRate = 20.0f;
constexpr float kDriftOutRate = 1.0f;
// Speed in m/s at which the field of view is widest.
constexpr float kWidestSpeed = 50.0f;
}  // namespace

void CarCamera::Awake() { instance = SelfAs<CarCamera>(); }

void CarCamera::Start() {
    cam = Camera::main();
    HookUpDragging();
    raycastLayers = ~ignoreLayers;
    if (auto body = GetComponent<Rigidbody>()) {
        // Adds to the constraints the body already has, so those set elsewhere stay.
        body->constraints = body->constraints | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    }
    currDistance = maxDistance;
    if (PivotCam) newPosition = PivotCam->position();
}

// The drag lands on the car's own collider, so the whole car is the handle.
void CarCamera::HookUpDragging() {
    if (!playerRigid) return;
    auto collider = playerRigid->gameObject().GetComponentInChildren<MeshCollider>();
    // Without a body or a mesh collider there is no dragging, but SetInput can still turn the
    // camera.
    if (!collider) return;
    auto receiver = collider->gameObject().AddComponent<EventTrigger>();
    EventTriggerEntry entry;
    entry.eventID = EventTriggerType::Drag;
    // The callback sits on the car's object, not on the camera, so it checks its reference before
    // each use.
    entry.callback.AddListener([self = SelfAs<CarCamera>()](const PointerEventData& data) {
        if (self) self->DragEvent(data);
    });
    receiver->triggers.push_back(std::move(entry));
}

void CarCamera::DragEvent(const PointerEventData& eventData) {
    x += eventData.delta.x * xSpeed;
    y = ClampAngle(y - eventData.delta.y * ySpeed, yMinLimit, yMaxLimit);
    Debug::Log("touch simulated");
}

// Only the horizontal input counts, at two degrees a unit and regardless of xSpeed.
void CarCamera::SetInput(float xInput, float /*yInput*/) { x += 2.0f * xInput; }

void CarCamera::SwitchCamera() {
    // An empty or unknown state takes the other branch, so the first switch from it gives the top
    // view.
    if (CamraState == kTopView) {
        CamraState = kPerspectiveView;
        OffsetCamY = 1.0f;
        maxDistance = 7.0f;
        yMinLimit = 0.0f;
        yMaxLimit = 8.0f;
        // The height is set along with its limits because only a drag clamps it; the old value
        // could lie outside the new range.
        y = 2.0f;
    } else {
        CamraState = kTopView;
        OffsetCamY = 0.0f;
        maxDistance = 0.1f;
        yMinLimit = 5.0f;
        yMaxLimit = 12.0f;
        y = 12.0f;
    }
    // Dropping the yaw offset brings the camera back behind the pivot.
    x = 0.0f;
}

float CarCamera::ClampAngle(float angle, float min, float max) {
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void CarCamera::CameraLookAround() {
    if (!PivotCam) return;
    const float dt = Time::deltaTime();
    const Vector3 pivot = PivotCam->position();
    target = pivot;
    newPosition = pivot;

    currentRotationAngle = Mathf::EaseAngle(currentRotationAngle, PivotCam->eulerAngles().y + x, rotationDamping, dt);
    // The height eases from where the camera really is, so with Follow off it starts from the same
    // place each step and does not build up.
    const float height = Mathf::Ease(transform().position().y, pivot.y + y, heightDamping, dt);
    target.y += OffsetCamY;

    // The turn is about the vertical axis only, so this offset is level. At angle 0 and distance 6
    // the camera stands 6 units back along the forward axis.
    const Vector3 behind = Quaternion::Euler(0.0f, currentRotationAngle, 0.0f) * Vector3::forward() * currDistance;
    newPosition.x = pivot.x - behind.x;
    newPosition.z = pivot.z - behind.z;
    newPosition.y = height;

    const Vector3 origin = target + Vector3::up();
    RaycastHit hit;
    // The reach is fixed at 5 units from the origin, however far away the camera is. newPosition
    // is already worked out, so a changed distance shows in the next step.
    if (Physics::Raycast(origin, newPosition - origin, hit, kObstructionReach, raycastLayers)) {
        currDistance = Mathf::Ease(currDistance, Mathf::Min(hit.distance, maxDistance), kPullInRate, dt);
    } else {
        currDistance = Mathf::Ease(currDistance, maxDistance, kDriftOutRate, dt);
    }
    // The lower limit is tested first and wins if the two cross: with minDistance 5 the top view's
    // maxDistance of 0.1 still gives 5.
    if (currDistance < minDistance) currDistance = minDistance;
    else if (currDistance > maxDistance) currDistance = maxDistance;

    if (Follow) transform().set_position(newPosition);
    transform().LookAt(*PivotCam);
    if (playerRigid && cam) {
        const float speed = playerRigid->velocity.magnitude();
        // The share is speed / 50, capped at 1: at 25 m/s the default range of 50 to 70 gives 60
        // degrees.
        cam->fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * Mathf::Min(speed * 3.0f / 150.0f, 1.0f);
    }
}

void CarCamera::Describe(TypeBuilder<CarCamera>& t) {
    t.Field("playerRigid", &CarCamera::playerRigid);
    t.Field("minimumFOV", &CarCamera::minimumFOV);
    t.Field("maximumFOV", &CarCamera::maximumFOV);
    t.Field("Follow", &CarCamera::Follow);
    t.Field("ignoreLayers", &CarCamera::ignoreLayers);
    t.Field("CamraState", &CarCamera::CamraState);
    t.Field("heightDamping", &CarCamera::heightDamping);
    t.Field("rotationDamping", &CarCamera::rotationDamping);
    t.Field("PivotCam", &CarCamera::PivotCam);
    t.Field("target", &CarCamera::target);
    t.Field("OffsetCamY", &CarCamera::OffsetCamY);
    t.Field("maxDistance", &CarCamera::maxDistance);
    t.Field("minDistance", &CarCamera::minDistance);
    t.Field("currDistance", &CarCamera::currDistance);
    t.Field("xSpeed", &CarCamera::xSpeed);
    t.Field("ySpeed", &CarCamera::ySpeed);
    t.Field("yMinLimit", &CarCamera::yMinLimit);
    t.Field("yMaxLimit", &CarCamera::yMaxLimit);
    t.Field("x", &CarCamera::x);
    t.Field("y", &CarCamera::y);
    t.Op("SwitchCamera", &CarCamera::SwitchCamera);
    t.Op("CameraLookAround", &CarCamera::CameraLookAround);
}
