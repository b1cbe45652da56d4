/*
 * Every late frame turns touches and the camera state into goals, then eases the camera toward
 * them and places it around the target. The goals are xDeg, yDeg and desiredDistance, written by
 * drags, pinches, the idle turn and the glides to the preset pose; rotation and currentDistance
 * trail behind them. The position comes last, from the eased rotation and distance, so the camera
 * stays on its orbit while it catches up. Init has to run first, and both Awake and OnEnable call
 * it, so enabling the camera again sends the goals back to the preset angles and the average
 * distance.
 */
#include "cameras/camera_rotate.h"

#include <cmath>
#include <cstdio>

#include "cameras/rotate_pose.h"
#include "platform/vehicle.h"

Ref<CameraRotate> CameraRotate::instance;

namespace {
// The smoothing and the idle turn count frames, not seconds.
constexpr float kFrameStep = 0.02f;
constexpr float kIdleRamp = 0.0085f;

Ref<Transform> CarTransform() {
    auto car = FindObjectOfType<VehicleController>();
    return car ? car->transform().SelfAs<Transform>() : Ref<Transform>();
}

// Two decimals; a value that rounds to zero prints without a sign.
double Shown(float value) {
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // A value of -0.004 rounds to -0.0, which compares equal to 0.0 and is replaced by the plain
    // zero.
    return rounded == 0.0 ? 0.0 : rounded;
}

std::string VectorText(Vector3 v) {
    char text[96];
    // Very large coordinates are cut off at the end of the buffer instead of running past it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", Shown(v.x), Shown(v.y), Shown(v.z));
    return text;
}
}  // namespace

void CameraRotate::Awake() {
    instance = SelfAs<CameraRotate>();
    Init();
}

void CameraRotate::OnEnable() { Init(); }

// A scene without a car keeps the target it was given.
void CameraRotate::Start() {
    if (auto car = CarTransform()) targetObject = car;
}

// The rotation starts from what the camera shows but the goal angles come from x and y, so the
// first frames ease from the current view toward the preset. The search for a car fills only an
// empty target, whereas Start later replaces even a given one if there is a car.
void CameraRotate::Init() {
    if (!targetObject) targetObject = CarTransform();
    currentDistance = averageDistance;
    desiredDistance = averageDistance;
    position = transform().position();
    rotation = currentRotation = desiredRotation = transform().rotation();
    xDeg = x;
    yDeg = y;
    // The camera itself moves with the next orbit step.
    if (targetObject) position = rotate_pose::Place(targetObject->position(), rotation, currentDistance, targetOffset);
}

// Compares the goals with the preset, not the eased pose, so it can be true while the camera is
// still catching up. Angles are compared as plain numbers: 360 does not match 0. LateUpdate clamps
// desiredDistance, so a preset distance outside minDistance to maxDistance does not count as
// reached after a frame.
bool CameraRotate::isCameraRotateSetted() const {
    return Mathf::Abs(yDeg - y) < 0.01f && Mathf::Abs(xDeg - x) < 0.01f && Mathf::Abs(desiredDistance - distance) < 0.01f;
}

// Needs a target, which is not checked here as it is in LateUpdate. The place lasts until the next
// LateUpdate, which works out the position again from the camera's own rotation.
void CameraRotate::SetCameraPosition(Quaternion positionQua) {
    position = rotate_pose::Place(targetObject->position(), positionQua, currentDistance, targetOffset);
    Debug::Log("Position: " + VectorText(position));
    transform().set_position(position);
    const Vector2 angles = rotate_pose::AxisAngles(transform());
    xDeg = angles.x;
    yDeg = angles.y;
}

void CameraRotate::LateUpdate() {
    if (!targetObject) return;
    // Only the interior pitch rule reverses the idle turn, so leaving the interior restores its
    // usual direction.
    if (cameraState != CameraState::Intrior) direction = 1;

    std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        if (EventSystem::IsPointerOverGameObject(touch.fingerId)) {
            touches.clear();
            // Clearing the list ends the validity of the loop's iterators, so the loop must stop
            // here.
            break;
        }
    }

    const float dt = Time::deltaTime();
    if (cameraState == CameraState::Free || (cameraState == CameraState::Intrior && isIntriorSetted)) TakeInput(touches);
    if (cameraState == CameraState::Intrior) {
        zoomDampening = Mathf::Ease(zoomDampening, maxZoomDampening, lerpSpeed, dt);
        if (!isIntriorSetted) {
            // With the default zoomDampening of 5 this factor is already capped at 1, and the
            // visible smoothing comes from the easing of rotation and distance below.
            const float glide = Mathf::Clamp01(zoomDampening);
            xDeg = Mathf::MoveByFactor(xDeg, x, glide);
            yDeg = Mathf::MoveByFactor(yDeg, y, glide);
            desiredDistance = Mathf::MoveByFactor(desiredDistance, distance, glide);
        }
    } else if (cameraState == CameraState::Locked) {
        zoomDampening = Mathf::Ease(zoomDampening, maxZoomDampening, lerpSpeed, dt);
        // The factor of 10 reaches the cap sooner than in the interior: a zoomDampening of 0.1
        // gives 1 here and 0.1 there.
        const float glide = Mathf::Clamp01(zoomDampening * 10.0f);
        desiredDistance = Mathf::MoveByFactor(desiredDistance, distance, glide);
        xDeg = Mathf::MoveByFactor(xDeg, x, glide);
        yDeg = Mathf::MoveByFactor(yDeg, y, glide);
    }
    // Runs after the glides, so preset angles and angles set from outside in the animated state
    // obey the limits too.
    ApplyPitchRule();

    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
    currentRotation = transform().rotation();
    // With zoomDampening at 5 the factor is 0.2 a frame. It starts from the transform, so on a
    // drag frame it adds to the turn TakeInput has just made.
    rotation = Quaternion::Ease(currentRotation, desiredRotation, zoomDampening * 0.04f);
    transform().set_rotation(rotation);

    desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
    // At zoomDampening 5 a tenth of the gap closes each frame: from 5 toward 10 the first step
    // gives 5.5.
    currentDistance += (desiredDistance - currentDistance) * Mathf::Clamp01(zoomDampening * kFrameStep);
    position = rotate_pose::Place(targetObject->position(), rotation, currentDistance, targetOffset);
    transform().set_position(position);
}

void CameraRotate::TakeInput(const std::vector<Touch>& touches) {
    zoomDampening = Mathf::Ease(zoomDampening, maxZoomDampening, 1.0f, Time::deltaTime());
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        // Inside the car the drag turns the head, so it runs the other way.
        const float s = cameraState == CameraState::Intrior ? -1.0f : 1.0f;
        const Vector2 moved = touches[0].deltaPosition;
        // At the default speed one unit of drag is 200 * 0.02 = 4 degrees, so a move of 3 adds 12
        // to the yaw, or takes 12 off inside the car.
        xDeg += s * moved.x * xSpeed * kFrameStep;
        yDeg -= ySpeed * s * moved.y * kFrameStep;
        ApplyPitchRule();
        transform().set_rotation(
            Quaternion::Ease(transform().rotation(), Quaternion::Euler(yDeg, xDeg, 0.0f), zoomDampening * kFrameStep));
        idleTimer = 0.0f;
        idleSmooth = 0.0f;
    } else if (cameraState != CameraState::Free || touches.size() < 2 ||
               (touches[0].phase != TouchPhase::Moved && touches[1].phase != TouchPhase::Moved)) {
        // Reached with no touches, with fingers that rest, and in the interior with two or more
        // fingers, as pinching works only in the free state.
        IdleTurn();
    } else {
        // A pinch leaves idleTimer as it is, while a drag sets it back to zero.
        Pinch(touches[0], touches[1]);
    }
}

void CameraRotate::IdleTurn() {
    idleTimer += kFrameStep;
    if (idleTimer > rotateOnOff && rotateOnOff > 0.0f) {
        // The ramp feeds on itself: the first step is 0.02 * 0.0085 = 0.00017, and reaching 1
        // takes about 465 frames. At full ramp the default xSpeed turns 0.2 degrees a frame.
        idleSmooth = Mathf::Clamp01(idleSmooth + (idleSmooth + kFrameStep) * kIdleRamp);
        xDeg += xSpeed * 0.001f * idleSmooth * static_cast<float>(direction);
    }
}

// Fingers closer than in the last pinch frame move the camera away. The first pinch frame
// compares with 0, so it always brings the camera closer.
void CameraRotate::Pinch(const Touch& first, const Touch& second) {
    const float spacing = (first.position - second.position).magnitude();
    // A length has no sign, so this is only the size of the zoom step; the spacing decides its
    // direction. Deltas of 3 and -3 along one axis give 6 * 40 / 10 = 24.
    const float change = (first.deltaPosition - second.deltaPosition).magnitude() * static_cast<float>(zoomSpeed) / 10.0f;
    if (-spacing > lastDist) desiredDistance += change;
    else desiredDistance -= change;
    lastDist = -spacing;
}

// Inside the car the idle turn swings between the pitch limits.
void CameraRotate::ApplyPitchRule() {
    yDeg = rotate_pose::WrapPitch(yDeg);
    const float low = static_cast<float>(yMinLimit);
    const float high = static_cast<float>(yMaxLimit);
    if (cameraState == CameraState::Intrior) {
        // Tested before the clamp and with equality, so a pitch resting on a limit counts. Between
        // the limits the direction is kept; it scales the yaw step in IdleTurn.
        if (yDeg >= high) direction = -1;
        else if (yDeg <= low) direction = 1;
    }
    yDeg = Mathf::Clamp(yDeg, low, high);
}

// The three rotations, the idle counters and lastDist are not registered. Init rebuilds the
// rotations but leaves the counters and lastDist running.
void CameraRotate::Describe(TypeBuilder<CameraRotate>& t) {
    t.Field("cameraState", &CameraRotate::cameraState);
    t.Field("targetObject", &CameraRotate::targetObject);
    t.Field("targetOffset", &CameraRotate::targetOffset);
    t.Field("averageDistance", &CameraRotate::averageDistance);
    t.Field("maxDistance", &CameraRotate::maxDistance);
    t.Field("minDistance", &CameraRotate::minDistance);
    t.Field("xSpeed", &CameraRotate::xSpeed);
    t.Field("ySpeed", &CameraRotate::ySpeed);
    t.Field("yMinLimit", &CameraRotate::yMinLimit);
    t.Field("yMaxLimit", &CameraRotate::yMaxLimit);
    t.Field("zoomSpeed", &CameraRotate::zoomSpeed);
    t.Field("zoomDampening", &CameraRotate::zoomDampening);
    t.Field("maxZoomDampening", &CameraRotate::maxZoomDampening);
    t.Field("lerpSpeed", &CameraRotate::lerpSpeed);
    t.Field("rotateOnOff", &CameraRotate::rotateOnOff);
    t.Field("x", &CameraRotate::x);
    t.Field("y", &CameraRotate::y);
    t.Field("distance", &CameraRotate::distance);
    t.Field("xDeg", &CameraRotate::xDeg);
    t.Field("yDeg", &CameraRotate::yDeg);
    t.Field("currentDistance", &CameraRotate::currentDistance);
    t.Field("desiredDistance", &CameraRotate::desiredDistance);
    t.Field("position", &CameraRotate::position);
    t.Field("isIntriorSetted", &CameraRotate::isIntriorSetted);
    t.Field("direction", &CameraRotate::direction);
    t.Op("Init", &CameraRotate::Init);
}
