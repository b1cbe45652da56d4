#pragma once
// Straight roads on a flat ground, a traffic spawner on them, and the player's car.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/physics.h"
#include "platform/traffic.h"
#include "runtime/base/log_sink.h"
#include "runtime/core/engine.h"

namespace traffic_test {

// Light timing as a scene would set it, without the game's own settings component.
class Timing : public TrafficLightTiming {
public:
    float green = 10.0f;
    float yellow = 2.0f;
    float GreenSeconds() const override { return green; }
    float YellowSeconds() const override { return yellow; }
};

inline TrafficLane Straight(Vector3 from, Vector3 to, float speedLimit = 14.0f) {
    TrafficLane lane;
    lane.points = {from, to};
    lane.speedLimit = speedLimit;
    return lane;
}

class TrafficFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.ActivateScene(Scene{"Roads", 0}, {});
        auto ground = GameObject::Create("Ground");
        ground->transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->size = Vector3(4000.0f, 1.0f, 4000.0f);
    }

    // No cars of its own unless asked: tests place theirs with SpawnAt.
    Ref<TrafficSystem> Spawner(std::vector<TrafficLane> lanes, int carCount = 0, Vector3 at = Vector3::zero()) {
        auto object = GameObject::Create("TrafficManager");
        object->transform().set_position(at);
        auto system = object->AddComponent<TrafficSystem>();
        system->lanes = std::move(lanes);
        system->carCount = carCount;
        system->spawnRadius = 1000.0f;
        system->despawnRadius = 1200.0f;
        return system;
    }

    // A 1200 kg car at ride height, facing `yaw` degrees, standing still.
    Ref<VehicleController> PlayerCar(Vector3 at, float yaw = 0.0f) {
        auto car = GameObject::Create("Player");
        car->transform().SetPositionAndRotation(at + Vector3(0.0f, 0.33f, 0.0f), Quaternion::Euler(0.0f, yaw, 0.0f));
        auto chassis = car->AddComponent<BoxCollider>();
        chassis->center = Vector3(0.0f, 0.45f, 0.0f);
        chassis->size = Vector3(1.8f, 0.7f, 4.2f);
        auto body = car->AddComponent<Rigidbody>();
        body->mass = 1200.0f;
        body->centerOfMass = Vector3(0.0f, 0.1f, 0.0f);
        return car->AddComponent<VehicleController>();
    }

    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime());
    }

    runtime::Engine engine;
};

}  // namespace traffic_test
