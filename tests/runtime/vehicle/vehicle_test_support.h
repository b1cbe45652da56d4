#pragma once
// A flat test ground and a mid-size car (1200 kg, rear-wheel drive) standing on it at
// ride height, stepped at the engine's fixed rate, one step per frame.
#include <gtest/gtest.h>

#include "platform/engine/render.h"
#include "platform/vehicle.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"
#include "runtime/vehicle/vehicle_components.h"
#include "runtime/vehicle/vehicle_input.h"

namespace vehicle_test {

// Stands in for the game's damage component, which only the game defines.
class FakeDamageManager : public Behaviour, public VehicleDamageReceiver {
public:
    int hits = 0;
    Ref<GameObject> CurrentCar_DamageParticle;
    void Damaged() override { ++hits; }
    void TakeDamageEffect(const Ref<GameObject>& effect) override { CurrentCar_DamageParticle = effect; }
    static void Describe(TypeBuilder<FakeDamageManager>&) {}
};

class VehicleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::RegisterVehicleComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Add<FakeDamageManager>("FakeDamageManager");
        runtime::ClearDriveInput();
        VehicleSettings::Global()->handling = VehicleSettings::Handling::Racing;
        engine.ActivateScene(Scene{"Track", 0}, {});
        auto ground = GameObject::Create("Ground");
        ground->transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->size = Vector3(2000.0f, 1.0f, 2000.0f);
    }
    void TearDown() override {
        runtime::ClearDriveInput();
        VehicleSettings::Global()->handling = VehicleSettings::Handling::Racing;
    }

    // The car's origin rides about 0.33 m above the ground with the springs at rest.
    Ref<VehicleController> Car(Vector3 at = {0.0f, 0.33f, 0.0f}, bool physical = true) {
        auto car = GameObject::Create("Car");
        car->transform().set_position(at);
        auto shell = GameObject::Create("Body");
        shell->transform().SetParent(&car->transform(), false);
        shell->AddComponent<MeshFilter>();
        if (physical) {
            auto chassis = car->AddComponent<BoxCollider>();
            chassis->center = Vector3(0.0f, 0.45f, 0.0f);
            chassis->size = Vector3(1.8f, 0.7f, 4.2f);
            auto body = car->AddComponent<Rigidbody>();
            body->mass = 1200.0f;
            body->centerOfMass = Vector3(0.0f, 0.1f, 0.0f);
        }
        return car->AddComponent<VehicleController>();
    }
    // Built as the shipped cars are (centre of mass, chassis box, wheel mounts): the
    // handling tuning is measured on these, and the low test car above slides differently.
    Ref<VehicleController> ShippedCar(Vector3 at) {
        auto car = Car(at);
        auto chassis = car->GetComponent<BoxCollider>();
        chassis->center = Vector3(0.0f, 0.75f, 0.0f);
        chassis->size = Vector3(1.75f, 0.8f, 4.4f);
        car->body->centerOfMass = Vector3(0.0f, 0.35f, 0.0f);
        const float x[] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[] = {1.35f, 1.35f, -1.35f, -1.35f};
        for (size_t i = 0; i < 4; ++i) car->wheels[i].position = Vector3(x[i], 0.49f, z[i]);
        return car;
    }
    // A running engine, past its starting state.
    void Start(VehicleController& car) {
        car.StartEngine();
        Run(VehicleController::kEngineStartSeconds + 0.05f);
    }
    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime());
    }
    static void Drive(float throttle, float brake, float steer, bool handbrake) {
        runtime::SetDriveInput({throttle, brake, steer, handbrake});
    }

    runtime::Engine engine;
};

}  // namespace vehicle_test
