/*
 * Builds a tiled ground and one car in an otherwise empty engine scene, then settles the car and
 * starts its engine, so a caller receives it ready to drive. Driving goes through Step, which
 * writes the pedals and advances the engine one fixed step; Run and SpeedUpTo repeat it. The
 * readings come from the body's velocities as the last step left them. The handling preset and
 * drive input are global, so a newly built ground replaces them for the whole process.
 */
#include "handling_car.h"

#include <cmath>

#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "runtime/base/log_sink.h"
#include "runtime/vehicle/vehicle_components.h"
#include "runtime/vehicle/vehicle_input.h"

namespace handling {

namespace {
// What the drive set-up writes: drift mode's assists for the drift preset, normal mode's
// for racing; the parking levels (simulator) leave the car's own.
void ApplyModeAssists(VehicleController& car, VehicleSettings::Handling handling) {
    using H = VehicleSettings::Handling;
    if (handling == H::Simulator) return;
    car.abs.enabled = true;
    car.abs.threshold = 0.25f;
    car.stability.enabled = true;
    if (handling == H::Drift) {
        car.stability.threshold = 0.3f;
        car.stability.strength = 0.7f;
        car.steeringAssist.enabled = false;
        car.traction.enabled = true;
        car.traction.strength = 0.5f;
    } else {
        // Racing leaves the stability threshold as the car was built with it.
        car.stability.strength = 0.1f;
        car.steeringAssist.enabled = true;
        car.steeringAssist.linearStrength = 0.1f;
        car.steeringAssist.angularStrength = 0.1f;
        car.traction.enabled = false;
    }
}
}  // namespace

ProvingGround::ProvingGround(VehicleSettings::Handling handling) {
    runtime::LogSink::Instance().SetEchoToStderr(false);
    runtime::RegisterVehicleComponents(ComponentRegistry::Instance());
    runtime::ClearDriveInput();
    VehicleSettings::Global()->handling = handling;
    engine_.ActivateScene(Scene{"ProvingGround", 0}, {});
    // In tiles: the wheels' rays stop finding a single huge box some hundreds of metres
    // from its centre.
    for (int x = -2; x < 2; ++x) {
        // Tile centres run from -150 to 150 m in x and -1950 to 1950 m in z; half a metre down,
        // their tops lie at y = 0.
        for (int z = -20; z < 20; ++z) {
            auto tile = GameObject::Create("Ground");
            tile->transform().set_position(Vector3(100.0f * x + 50.0f, -0.5f, 100.0f * z + 50.0f));
            tile->AddComponent<BoxCollider>()->size = Vector3(100.0f, 1.0f, 100.0f);
        }
    }

    auto object = GameObject::Create("Car");
    // Leaves 3,900 m ahead along +z: a minute's run at up to 234 km/h on average.
    object->transform().set_position(Vector3(0.0f, 0.05f, -1900.0f));
    auto chassis = object->AddComponent<BoxCollider>();
    chassis->center = Vector3(0.0f, 0.75f, 0.0f);
    chassis->size = Vector3(1.75f, 0.8f, 4.4f);
    auto body = object->AddComponent<Rigidbody>();
    body->mass = 1200.0f;
    body->centerOfMass = Vector3(0.0f, 0.35f, 0.0f);
    car_ = object->AddComponent<VehicleController>();
    // Front pair first, then rear, left before right in each.
    const float x[] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[] = {1.35f, 1.35f, -1.35f, -1.35f};
    for (int i = 0; i < 4; ++i) car_->wheels[static_cast<size_t>(i)].position = Vector3(x[i], 0.49f, z[i]);
    car_->readPlayerInput = false;
    ApplyModeAssists(*car_, handling);
    // 25 steps without pedals let the car drop onto its suspension before the engine starts.
    Run(0.5f, 0.0f, 0.0f, 0.0f, false);
    car_->StartEngine();
    Run(VehicleController::kEngineStartSeconds + 0.1f, 0.0f, 0.0f, 0.0f, false);
}

ProvingGround::~ProvingGround() { runtime::ClearDriveInput(); }

void ProvingGround::Step(float throttle, float brake, float steer, bool handbrake) {
    car_->throttleInput = throttle;
    car_->brakeInput = brake;
    car_->steerInput = steer;
    car_->handbrakeInput = handbrake;
    engine_.Frame(kStep);
}

void ProvingGround::Run(float seconds, float throttle, float brake, float steer, bool handbrake) {
    // Rounds to the nearest step, so a quotient just under a whole number loses none: 0.3 s gives
    // 15.
    const int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) Step(throttle, brake, steer, handbrake);
}

bool ProvingGround::SpeedUpTo(float kmh) {
    for (int i = 0; i < 3000; ++i) {
        if (car_->speedKmh >= kmh) return true;
        Step(1.0f, 0.0f, 0.0f, false);
    }
    return false;
}

float ProvingGround::forwardSpeed() const {
    return Vector3::Dot(car_->body->velocity, car_->transform().forward());
}

float ProvingGround::yawRate() const { return Vector3::Dot(car_->body->angularVelocity, car_->transform().up()); }

// Positive when the car moves to the right of its nose: 10 m/s ahead with 5 m/s leftward gives
// about -0.46 rad. The absolute value keeps straight reversing at 0 instead of half a turn.
float ProvingGround::bodySlip() const {
    const Transform& t = car_->transform();
    const float side = Vector3::Dot(car_->body->velocity, t.right());
    const float along = Vector3::Dot(car_->body->velocity, t.forward());
    return std::atan2(side, std::fabs(along));
}

}  // namespace handling
