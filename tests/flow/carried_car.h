#pragma once
// The carrier a garage built in code hands to a driving scene, as the garage menu hands it
// over: "Cars" tagged "All_Cars" with two cars, only the second active, each with its own
// controller, body, parking colliders and assists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "garage_fixture.h"
#include "platform/engine/physics.h"

namespace flow_test {

struct Assists {
    bool absOn;
    float absThreshold;
    bool stabilityOn;
    float stabilityThreshold, stabilityStrength;
    bool steeringOn;
    float steeringLinear, steeringAngular;
    bool tractionOn;
    float tractionStrength;
};

inline void ExpectAssists(const VehicleController& c, const Assists& want) {
    EXPECT_EQ(c.abs.enabled, want.absOn);
    EXPECT_FLOAT_EQ(c.abs.threshold, want.absThreshold);
    EXPECT_EQ(c.stability.enabled, want.stabilityOn);
    EXPECT_FLOAT_EQ(c.stability.threshold, want.stabilityThreshold);
    EXPECT_FLOAT_EQ(c.stability.strength, want.stabilityStrength);
    EXPECT_EQ(c.steeringAssist.enabled, want.steeringOn);
    EXPECT_FLOAT_EQ(c.steeringAssist.linearStrength, want.steeringLinear);
    EXPECT_FLOAT_EQ(c.steeringAssist.angularStrength, want.steeringAngular);
    EXPECT_EQ(c.traction.enabled, want.tractionOn);
    EXPECT_FLOAT_EQ(c.traction.strength, want.tractionStrength);
}

struct CarriedCar {
    std::shared_ptr<GameObject> carrier;
    std::shared_ptr<GameObject> activeCar;
    Ref<VehicleController> car;
    Ref<Rigidbody> body;
    Ref<GameObject> parkingColliders;
};

// Both cars stand at `at` with the assists `own`, values the test can tell apart from any a
// manager writes.
inline CarriedCar BuildCarrier(Vector3 at, const Assists& own) {
    CarriedCar built;
    built.carrier = std::make_shared<GameObject>("Cars");
    built.carrier->tag = "All_Cars";
    for (int i = 0; i < 2; ++i) {
        auto carObject = Child(built.carrier, "Car" + std::to_string(i));
        carObject->transform().set_position(at);
        carObject->SetActive(i == 1);
        auto controller = Attach<VehicleController>(carObject);
        auto rigidbody = Attach<Rigidbody>(carObject);
        auto colliders = Child(carObject, "ParkingColliders");
        controller->parkingColliders = colliders->self();
        controller->abs = {own.absOn, own.absThreshold};
        controller->stability = {own.stabilityOn, own.stabilityThreshold, own.stabilityStrength};
        controller->steeringAssist = {own.steeringOn, own.steeringLinear, own.steeringAngular};
        controller->traction = {own.tractionOn, own.tractionStrength};
        if (i == 1) {
            built.activeCar = carObject;
            built.car = controller;
            built.body = rigidbody;
            built.parkingColliders = colliders->self();
        }
    }
    return built;
}

}  // namespace flow_test
