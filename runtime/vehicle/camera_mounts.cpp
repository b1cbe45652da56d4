// The vehicle platform's camera parts: the swaying hood mount, the trackside camera that
// keeps a car in view, and the per-car settings that place the mounts.
#include "platform/engine/time.h"
#include "platform/vehicle.h"
#include "runtime/ui/describe.h"

void HoodCameraMount::Awake() {
    body_ = GetComponentInParent<Rigidbody>();
    rest_ = transform().localPosition();
}

// The flag only stops FixedUpdate from moving the mount, so the last sway offset has to be taken
// out here.
void HoodCameraMount::FixShake() {
    shakeFixed = true;
    transform().set_localPosition(rest_);
}

// rest_ changes along with the transform, or the next FixedUpdate would pull the mount back to its
// old place.
void HoodCameraMount::PlaceAt(const Vector3& localPosition) {
    rest_ = localPosition;
    transform().set_localPosition(localPosition);
}

void HoodCameraMount::FixedUpdate() {
    if (shakeFixed || !body_) return;
    const float dt = Time::fixedDeltaTime();
    const Vector3 velocity = body_->velocity;
    // The first step has no earlier velocity to compare with, so it does not jolt.
    if (!velocityKnown_ || dt <= 0.0f) {
        lastVelocity_ = velocity;
        velocityKnown_ = true;
        return;
    }
    const Vector3 acceleration = (velocity - lastVelocity_) / dt;
    lastVelocity_ = velocity;
    // Negated so the mount lags behind the car's motion: braking from 20 to 19.8 m/s in a 0.02 s
    // step is -10 m/s², which at shakeAmount 0.01 pushes it 0.1 forward, before the maxShake
    // limit.
    const Vector3 felt = body_->transform().InverseTransformDirection(acceleration) * -shakeAmount;
    transform().set_localPosition(rest_ + Vector3::ClampMagnitude(felt, maxShake));
}

void TracksideCamera::LateUpdate() {
    if (!tracking || !target) return;
    // The offset is added in world axes, so it does not turn with the target.
    transform().LookAt(target->transform().position() + aimOffset);
}

void VehicleCameraSettings::Apply() {
    // The hood goes through PlaceAt because its sway is measured from a stored rest position; the
    // wheel mount keeps none here. Passing true includes inactive mounts.
    if (auto hood = GetComponentInChildren<HoodCameraMount>(true)) hood->PlaceAt(hoodPosition);
    if (auto wheel = GetComponentInChildren<WheelCameraMount>(true)) wheel->transform().set_localPosition(wheelPosition);
}

void HoodCameraMount::Describe(TypeBuilder<HoodCameraMount>& t) {
    runtime::DescribeEnabled(t);
    t.Field("shakeFixed", &HoodCameraMount::shakeFixed);
    t.Field("shakeAmount", &HoodCameraMount::shakeAmount);
    t.Field("maxShake", &HoodCameraMount::maxShake);
    t.Op("FixShake", &HoodCameraMount::FixShake);
}

void WheelCameraMount::Describe(TypeBuilder<WheelCameraMount>& t) { runtime::DescribeEnabled(t); }

void TracksideCamera::Describe(TypeBuilder<TracksideCamera>& t) {
    runtime::DescribeEnabled(t);
    t.Field("target", &TracksideCamera::target);
    t.Field("tracking", &TracksideCamera::tracking);
    t.Field("aimOffset", &TracksideCamera::aimOffset);
}

// Writing either position moves nothing by itself; Apply has to run afterwards.
void VehicleCameraSettings::Describe(TypeBuilder<VehicleCameraSettings>& t) {
    runtime::DescribeEnabled(t);
    t.Field("hoodPosition", &VehicleCameraSettings::hoodPosition);
    t.Field("wheelPosition", &VehicleCameraSettings::wheelPosition);
    t.Op("Apply", &VehicleCameraSettings::Apply);
}
