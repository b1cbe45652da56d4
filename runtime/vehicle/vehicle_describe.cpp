// What scenes and scripts see of the vehicle platform, by the names in the architecture notes.
#include "platform/vehicle.h"
#include "runtime/ui/describe.h"

void JointSpring::Describe(TypeBuilder<JointSpring>& t) {
    t.Field("strength", &JointSpring::strength);
    t.Field("damper", &JointSpring::damper);
    t.Field("targetPosition", &JointSpring::targetPosition);
}

void VehicleWheel::Describe(TypeBuilder<VehicleWheel>& t) {
    t.Field("spring", &VehicleWheel::spring);
    t.Field("position", &VehicleWheel::position);
    t.Field("radius", &VehicleWheel::radius);
    t.Field("suspensionDistance", &VehicleWheel::suspensionDistance);
    t.Field("visual", &VehicleWheel::visual);
    // The simulation rewrites these last three each step, so they are for reading; sideSlip is in
    // degrees, and grip is 1 in the air.
    t.Field("grounded", &VehicleWheel::grounded);
    t.Field("sideSlip", &VehicleWheel::sideSlip);
    t.Field("grip", &VehicleWheel::grip);
}

void AbsAssist::Describe(TypeBuilder<AbsAssist>& t) {
    t.Field("enabled", &AbsAssist::enabled);
    // Compared with lost grip, 1 - grip: at threshold 0.2 a wheel with grip 0.7 has lost 0.3, so
    // its brake drops to 30%.
    t.Field("threshold", &AbsAssist::threshold);
}

void StabilityAssist::Describe(TypeBuilder<StabilityAssist>& t) {
    t.Field("enabled", &StabilityAssist::enabled);
    // Slip angle in radians, unlike the wheels' sideSlip: 0.1 is about 5.7 degrees.
    t.Field("threshold", &StabilityAssist::threshold);
    t.Field("strength", &StabilityAssist::strength);
}

void SteeringAssist::Describe(TypeBuilder<SteeringAssist>& t) {
    t.Field("enabled", &SteeringAssist::enabled);
    t.Field("linearStrength", &SteeringAssist::linearStrength);
    t.Field("angularStrength", &SteeringAssist::angularStrength);
}

void TractionAssist::Describe(TypeBuilder<TractionAssist>& t) {
    t.Field("enabled", &TractionAssist::enabled);
    // Scales how much drive a slipping rear wheel loses: strength 0.5 at grip 0.6 and assist gain
    // 1 leaves 80%.
    t.Field("strength", &TractionAssist::strength);
}

void VehicleController::Describe(TypeBuilder<VehicleController>& t) {
    runtime::DescribeEnabled(t);
    t.Field("body", &VehicleController::body);
    t.Field("canControl", &VehicleController::canControl);
    t.Field("engineRunning", &VehicleController::engineRunning);
    // Setting this by hand starts no timer, and StartEngine returns at once while it is set.
    t.Field("engineStarting", &VehicleController::engineStarting);
    t.Field("speedKmh", &VehicleController::speedKmh);
    // Also sets the gear bands: 200 km/h over 5 gears tops first at 40, so the upshift comes above
    // 38.
    t.Field("topSpeedKmh", &VehicleController::topSpeedKmh);
    t.Field("isDrifting", &VehicleController::isDrifting);
    t.Field("abs", &VehicleController::abs);
    t.Field("stability", &VehicleController::stability);
    t.Field("steeringAssist", &VehicleController::steeringAssist);
    t.Field("traction", &VehicleController::traction);
    // Update polls this; RepairBody clears it and sets repaired, which the next damaging hit
    // resets.
    t.Field("repairRequested", &VehicleController::repairRequested);
    t.Field("repaired", &VehicleController::repaired);
    t.Field("wheels", &VehicleController::wheels);
    t.Field("frontCamber", &VehicleController::frontCamber);
    t.Field("rearCamber", &VehicleController::rearCamber);
    // The pose is captured on the first physics step after this is set and restored on each later
    // one, so moving the car meanwhile does not last.
    t.Field("bodyAsleep", &VehicleController::bodyAsleep);
    t.Field("hoodMount", &VehicleController::hoodMount);
    t.Field("wheelMount", &VehicleController::wheelMount);
    t.Field("parkingColliders", &VehicleController::parkingColliders);
    t.Field("damageEffect", &VehicleController::damageEffect);
    t.Field("damageManager", &VehicleController::damageManager);
    t.Field("maxEngineForce", &VehicleController::maxEngineForce);
    t.Field("brakeForce", &VehicleController::brakeForce);
    t.Field("handbrakeForce", &VehicleController::handbrakeForce);
    t.Field("reverseForce", &VehicleController::reverseForce);
    t.Field("maxSteerAngle", &VehicleController::maxSteerAngle);
    t.Field("steerSpeed", &VehicleController::steerSpeed);
    t.Field("dragCoefficient", &VehicleController::dragCoefficient);
    t.Field("rollingResistance", &VehicleController::rollingResistance);
    t.Field("gearCount", &VehicleController::gearCount);
    t.Field("gearShiftTime", &VehicleController::gearShiftTime);
    // Counts from 0 for first gear; -1 is reverse.
    t.Field("currentGear", &VehicleController::currentGear);
    t.Field("changingGear", &VehicleController::changingGear);
    t.Field("bodyDamage", &VehicleController::bodyDamage);
    t.Field("minimumCollisionForce", &VehicleController::minimumCollisionForce);
    t.Field("bodyMesh", &VehicleController::bodyMesh);
    // While canControl and readPlayerInput are both on, Update overwrites these four inputs, so a
    // script that drives the car through them must turn readPlayerInput off.
    t.Field("throttleInput", &VehicleController::throttleInput);
    t.Field("brakeInput", &VehicleController::brakeInput);
    t.Field("steerInput", &VehicleController::steerInput);
    t.Field("handbrakeInput", &VehicleController::handbrakeInput);
    t.Field("readPlayerInput", &VehicleController::readPlayerInput);
    // The held values are added to the player's input and stay until changed.
    t.Field("heldThrottle", &VehicleController::heldThrottle);
    t.Field("heldBrake", &VehicleController::heldBrake);
    t.Field("heldSteer", &VehicleController::heldSteer);
    t.Field("heldHandbrake", &VehicleController::heldHandbrake);
    t.Op("KillOrStartEngine", &VehicleController::KillOrStartEngine);
    t.Op("StartEngine", &VehicleController::StartEngine);
    t.Op("StopEngine", &VehicleController::StopEngine);
    // Bound to StartGearChange, which the automatic gearbox also calls, not to the GearChange
    // coroutine.
    t.Op("GearChange", &VehicleController::StartGearChange);
    t.Op("RepairBody", &VehicleController::RepairBody);
}
