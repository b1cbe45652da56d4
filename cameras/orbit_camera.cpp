/*
 * Each frame tests the look area, then turns and places the camera, then reads the pinch. Drags
 * add to two velocities that turn the angles, and the position is rebuilt from target, angles and
 * radius each time. The pinch changes only GlobalDistance, which the next drag step copies into
 * distance.
 */
#include "cameras/orbit_camera.h"

namespace {
constexpr const char* kLookAreaTag = "Rotate";
}  // namespace

// Takes off one turn at most: 370 becomes 10 before the limits apply, while 800 becomes 440 and
// ends at max.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

void OrbitCamera::Update() {
    TestLookArea();
    Drag();
    Pinch();
}

void OrbitCamera::TakeCameraAngles() {
    const Vector3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
}

void OrbitCamera::TestLookArea() {
    const Vector3 pointer = Input::mousePosition();
    // A ray of no length tests a single point. The pointer's pixels serve directly as 2D world
    // coordinates, so the look area's collider must lie in that space.
    const RaycastHit2D hit = Physics2D::Raycast(Vector2(pointer.x, pointer.y), Vector2::zero());
    isMoveing = hit && hit.collider->CompareTag(kLookAreaTag);
}

void OrbitCamera::Drag() {
    if (!target) return;
    BeforeDrag();
    if (Input::touchCount() == 1 && isMoveing) {
        const Vector2 moved = Input::GetTouch(0).deltaPosition;
        // With xSpeed 20 and a radius of 5, a 10-pixel move adds 20 * 10 * 5 * 0.02 = 20; the
        // vertical speed has no radius factor.
        velocityX += xSpeed * moved.x * distance * 0.02f;
        velocityY += ySpeed * moved.y * 0.02f;
    } else if (Input::GetMouseButton(0) && isMoveing) {
        velocityX += xSpeed * Input::GetAxis("Mouse X") * distance * 0.02f;
        velocityY += ySpeed * Input::GetAxis("Mouse Y") * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    distance = GlobalDistance;

    const Quaternion rotation = Quaternion::Euler(rotationXAxis, rotationYAxis, 0.0f);
    transform().SetPositionAndRotation(target->position() + rotation * Vector3(0.0f, 0.0f, -distance), rotation);

    // Applied before it decays, so a flick keeps the camera coasting after the finger lifts.
    const float decay = Mathf::Clamp01(Time::deltaTime() * smoothTime);
    // With smoothTime 2 and a frame of 0.02 s, 4 percent is lost. The clamp on decay keeps a long
    // frame from reversing the turn.
    velocityX = velocityX - velocityX * decay;
    velocityY = velocityY - velocityY * decay;
}

void OrbitCamera::Pinch() {
    if (Input::touchCount() != 2 || !isMoveing) return;
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    // Finger distance last frame, from each position less its own movement.
    const float before =
        ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).magnitude();
    const float now = (first.position - second.position).magnitude();
    // Spreading the fingers brings the camera closer. Takes effect in the next drag step.
    GlobalDistance += (before - now) * ZoomSpeed * Time::deltaTime();
    if (GlobalDistance > distanceMax) GlobalDistance = distanceMax;
    if (GlobalDistance < distanceMin) GlobalDistance = distanceMin;
}

void OrbitCamera::Describe(TypeBuilder<OrbitCamera>& t) {
    t.Field("target", &OrbitCamera::target);
    t.Field("distance", &OrbitCamera::distance);
    t.Field("xSpeed", &OrbitCamera::xSpeed);
    t.Field("ySpeed", &OrbitCamera::ySpeed);
    t.Field("yMinLimit", &OrbitCamera::yMinLimit);
    t.Field("yMaxLimit", &OrbitCamera::yMaxLimit);
    t.Field("distanceMin", &OrbitCamera::distanceMin);
    t.Field("distanceMax", &OrbitCamera::distanceMax);
    t.Field("smoothTime", &OrbitCamera::smoothTime);
    t.Field("GlobalDistance", &OrbitCamera::GlobalDistance);
    t.Field("ZoomSpeed", &OrbitCamera::ZoomSpeed);
    t.Field("isMoveing", &OrbitCamera::isMoveing);
}
