/*
 * Mouse input or the idle turn moves the goal angles and the goal distance, and the camera eases
 * toward them each late frame before it is placed around the target. Every branch of LateUpdate
 * leads into the same wheel zoom, clamp and placement, so these hold whatever the buttons do. Init
 * supplies the target and the starting goals, and runs again each time the camera is enabled.
 */
#include "cameras/camerarotate.h"

#include "cameras/rotate_pose.h"

namespace {
// The smoothing and the idle turn count frames, not seconds.
constexpr float kFrameStep = 0.02f;
constexpr float kIdleRamp = 0.005f;
constexpr const char* kMadeTargetName = "Cam Target";
}  // namespace

void Camerarotate::Awake() { Init(); }

void Camerarotate::OnEnable() { Init(); }

void Camerarotate::Init() {
    if (!targetObject) {
        auto made = GameObject::Create(kMadeTargetName);
        // Placed averageDistance ahead, the point matches the distance the orbit starts with.
        made->transform().set_position(transform().position() + transform().forward() * averageDistance);
        targetObject = made->transform().SelfAs<Transform>();
    }
    currentDistance = averageDistance;
    desiredDistance = averageDistance;
    position = transform().position();
    rotation = currentRotation = desiredRotation = transform().rotation();
    // The goal angles are read from the camera itself, so the orbit starts from the current view.
    const Vector2 angles = rotate_pose::AxisAngles(transform());
    xDeg = angles.x;
    yDeg = angles.y;
    position = rotate_pose::Place(targetObject->position(), rotation, currentDistance, targetOffset);
}

void Camerarotate::LateUpdate() {
    if (!targetObject) return;
    const float zoom = static_cast<float>(zoomSpeed);
    // Tested before the left button, so the zoom wins when both buttons are held. In this branch
    // neither the angles nor the idle timer change.
    if (Input::GetMouseButton(2) && Input::GetKey(KeyCode::LeftAlt) && Input::GetKey(KeyCode::LeftControl)) {
        desiredDistance -= Input::GetAxis("Mouse Y") * kFrameStep * zoom * 0.125f * Mathf::Abs(desiredDistance);
    } else if (Input::GetMouseButton(0)) {
        Orbit();
    } else {
        IdleTurn();
        yDeg = Mathf::Clamp(rotate_pose::WrapPitch(yDeg), static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        EaseRotation(zoomDampening * 0.04f);
    }
    // The step grows with the distance: at distance 5 and zoomSpeed 40, a wheel reading of 0.1
    // takes off 0.1 * 0.02 * 40 * 5 = 0.4. A distance of 0 could not be zoomed, which a positive
    // minDistance prevents.
    desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kFrameStep * zoom * Mathf::Abs(desiredDistance);

    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    currentDistance += (desiredDistance - currentDistance) * Mathf::Clamp01(zoomDampening * kFrameStep);
    position = rotate_pose::Place(targetObject->position(), rotation, currentDistance, targetOffset);
    transform().set_position(position);
}

void Camerarotate::Orbit() {
    xDeg += Input::GetAxis("Mouse X") * xSpeed * kFrameStep;
    yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kFrameStep;
    yDeg = Mathf::Clamp(rotate_pose::WrapPitch(yDeg), static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    // At zoomDampening 5 a drag eases by 0.1 a frame, half the factor LateUpdate uses while idle.
    EaseRotation(zoomDampening * kFrameStep);
    idleTimer = 0.0f;
    idleSmooth = 0.0f;
}

void Camerarotate::IdleTurn() {
    idleTimer += kFrameStep;
    // At the default of 1 the turn starts after about 50 frames, and a rotateOnOff of 0 or less
    // disables it. The ramp then needs about 790 frames to reach full speed.
    if (idleTimer > rotateOnOff && rotateOnOff > 0.0f) {
        idleSmooth = Mathf::Clamp01(idleSmooth + (idleSmooth + kFrameStep) * kIdleRamp);
        xDeg += xSpeed * 0.001f * idleSmooth;
    }
}

// Expects yDeg to be wrapped and clamped already, which both callers do just before. It leaves the
// result in rotation, from which LateUpdate works out the position.
void Camerarotate::EaseRotation(float factor) {
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
    currentRotation = transform().rotation();
    rotation = Quaternion::Ease(currentRotation, desiredRotation, factor);
    transform().set_rotation(rotation);
}

void Camerarotate::Describe(TypeBuilder<Camerarotate>& t) {
    t.Field("targetObject", &Camerarotate::targetObject);
    t.Field("targetOffset", &Camerarotate::targetOffset);
    t.Field("averageDistance", &Camerarotate::averageDistance);
    t.Field("maxDistance", &Camerarotate::maxDistance);
    t.Field("minDistance", &Camerarotate::minDistance);
    t.Field("xSpeed", &Camerarotate::xSpeed);
    t.Field("ySpeed", &Camerarotate::ySpeed);
    t.Field("yMinLimit", &Camerarotate::yMinLimit);
    t.Field("yMaxLimit", &Camerarotate::yMaxLimit);
    t.Field("zoomSpeed", &Camerarotate::zoomSpeed);
    t.Field("zoomDampening", &Camerarotate::zoomDampening);
    t.Field("rotateOnOff", &Camerarotate::rotateOnOff);
    t.Op("Init", &Camerarotate::Init);
}
