// The controller's own state: engine, gears, input, and the hand-over to the simulation.
#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/vehicle.h"
#include "runtime/vehicle/vehicle_input.h"
#include "runtime/vehicle/vehicle_sim.h"

VehicleController::VehicleController() : wheels(4) {
    // A mid-size car: 2.6 m wheelbase, 1.6 m track, mounts 0.1 m above the body's origin.
    wheels[0].position = Vector3(-0.8f, 0.1f, 1.3f);
    wheels[1].position = Vector3(0.8f, 0.1f, 1.3f);
    wheels[2].position = Vector3(-0.8f, 0.1f, -1.3f);
    wheels[3].position = Vector3(0.8f, 0.1f, -1.3f);
}

VehicleController::~VehicleController() = default;

bool VehicleController::simulated() const {
    const Rigidbody* rigid = body.get();
    return rigid != nullptr && rigid->simulated();
}

void VehicleController::KillOrStartEngine() {
    if (engineStarting) return;
    if (engineRunning) StopEngine();
    else StartEngine();
}

void VehicleController::StartEngine() {
    if (engineRunning || engineStarting) return;
    if (simulated() && isActiveAndEnabled()) {
        engineStarting = true;
        StartCoroutine(EngineStarter());
        return;
    }
    // A car that no physics world moves (a garage display) catches at once.
    engineRunning = true;
}

void VehicleController::StopEngine() {
    engineRunning = false;
    engineStarting = false;
}

Routine VehicleController::EngineStarter() {
    co_await Wait(kEngineStartSeconds);
    if (!engineStarting) co_return;  // stopped while turning over
    engineStarting = false;
    engineRunning = true;
}

Routine VehicleController::GearChange(int gear) {
    changingGear = true;
    co_await Wait(gearShiftTime);
    currentGear = std::clamp(gear, -1, std::max(0, gearCount - 1));
    changingGear = false;
}

void VehicleController::Awake() {
    if (!body) body = GetComponent<Rigidbody>();
    if (!hoodMount) hoodMount = GetComponentInChildren<HoodCameraMount>(true);
    if (!wheelMount) wheelMount = GetComponentInChildren<WheelCameraMount>(true);
    if (!bodyMesh) {
        if (Transform* found = transform().Find("Body")) bodyMesh = found->gameObject().self();
    }
    if (bodyMesh) {
        bodyScale_ = bodyMesh->transform().localScale();
        bodyScaleKnown_ = true;
    }
}

void VehicleController::OnDisable() {
    // A sequence cut short by deactivation leaves the flags as if it had finished.
    if (engineStarting) {
        engineStarting = false;
        engineRunning = true;
    }
    changingGear = false;
}

void VehicleController::ReadInput() {
    if (!readPlayerInput) return;
    const runtime::VehicleInput drive = runtime::CurrentDriveInput();
    const runtime::VehicleInput pad = runtime::CurrentPadInput();
    // Arrow keys or WASD through the named axes; space is the handbrake.
    const float vertical = Input::GetAxis("Vertical");
    throttleInput = std::clamp(std::max(vertical, 0.0f) + drive.throttle + pad.throttle + heldThrottle, 0.0f, 1.0f);
    brakeInput = std::clamp(std::max(-vertical, 0.0f) + drive.brake + pad.brake + heldBrake, 0.0f, 1.0f);
    steerInput = std::clamp(Input::GetAxis("Horizontal") + drive.steer + pad.steer + heldSteer, -1.0f, 1.0f);
    handbrakeInput = drive.handbrake || pad.handbrake || heldHandbrake || Input::GetKey("space");
}

void VehicleController::Update() {
    if (canControl) ReadInput();
    if (repairRequested) RepairBody();
}

void VehicleController::FixedUpdate() {
    if (!simulated()) return;
    // Held where it was when the flag was set: without its step the springs would not
    // carry it, so it is put back there, at rest, before every physics step.
    if (bodyAsleep) {
        if (!asleepHeld_) {
            asleepHeld_ = true;
            asleepAt_ = transform().position();
            asleepTurn_ = transform().rotation();
        } else {
            transform().set_position(asleepAt_);
            transform().set_rotation(asleepTurn_);
        }
        body->velocity = Vector3();
        body->angularVelocity = Vector3();
        return;
    }
    asleepHeld_ = false;
    if (!sim_) sim_ = std::make_shared<runtime::VehicleSim>(*this);
    sim_->Step(Time::fixedDeltaTime());
}
