// The car on flat ground: engine, speed, top speed, springs, drifting and the presets.
#include <gtest/gtest.h>

#include "vehicle_test_support.h"

namespace vehicle_test {
namespace {

class VehicleDriveTest : public VehicleFixture {
protected:
    // Straight up to 60 km/h, a 0.4 s pull of the handbrake at full right lock, then half
    // lock on part throttle for 2 s: the number of steps the rear is out. `stepsRun`
    // counts the run-up.
    int DriftSteps(VehicleController& car, int& stepsRun) {
        Drive(1.0f, 0.0f, 0.0f, false);
        while (car.speedKmh < 60.0f && stepsRun < 1000) {
            Run(0.02f);
            ++stepsRun;
        }
        int drifting = 0;
        Drive(0.3f, 0.0f, 1.0f, true);
        for (int i = 0; i < 20; ++i) {
            Run(0.02f);
            drifting += car.isDrifting;
        }
        Drive(0.6f, 0.0f, 0.5f, false);
        for (int i = 0; i < 100; ++i) {
            Run(0.02f);
            drifting += car.isDrifting;
        }
        return drifting;
    }
};

TEST_F(VehicleDriveTest, TheEngineTurnsOverBeforeItRunsAndTheSwitchWaitsForIt) {
    auto car = Car();
    Run(0.2f);
    car->StartEngine();
    EXPECT_TRUE(car->engineStarting);
    EXPECT_FALSE(car->engineRunning);
    car->KillOrStartEngine();
    EXPECT_TRUE(car->engineStarting) << "the switch does nothing while the starter turns";
    Run(0.26f);
    EXPECT_FALSE(car->engineRunning);
    Run(0.06f);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_FALSE(car->engineStarting);
    car->KillOrStartEngine();
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(VehicleDriveTest, ACarWithoutAPhysicsBodyKeepsItsOutputsAsSet) {
    auto car = Car({0.0f, 5.0f, 0.0f}, false);
    car->StartEngine();
    EXPECT_TRUE(car->engineRunning) << "nothing to turn over without a simulated car";
    car->speedKmh = 77.0f;
    car->isDrifting = true;
    Drive(1.0f, 0.0f, 0.0f, false);
    Run(1.0f);
    EXPECT_FLOAT_EQ(car->speedKmh, 77.0f);
    EXPECT_TRUE(car->isDrifting);
}

TEST_F(VehicleDriveTest, FullThrottlePasses40KmhIn5SecondsAndTheTopSpeedCapsIt) {
    auto car = Car();
    Start(*car);
    Drive(1.0f, 0.0f, 0.0f, false);
    Run(5.0f);
    EXPECT_GT(car->speedKmh, 40.0f);
    EXPECT_NEAR(car->speedKmh, car->body->velocity.magnitude() * 3.6f, 1.0f);
    EXPECT_GT(car->transform().position().z, 20.0f) << "forward is +z";
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "straight with no steering";
    EXPECT_GT(car->currentGear, 0) << "the gearbox shifted up";

    car->topSpeedKmh = 60.0f;
    Run(10.0f);
    EXPECT_LE(car->speedKmh, 61.0f);
    EXPECT_GT(car->speedKmh, 50.0f);

    Drive(0.0f, 0.0f, 0.0f, false);
    Run(10.0f);
    EXPECT_LT(car->speedKmh, 52.0f) << "drag and rolling resistance slow a coasting car";
    Drive(0.0f, 1.0f, 0.0f, false);
    Run(4.0f);
    EXPECT_LT(Vector3::Dot(car->body->velocity, car->transform().forward()), 0.3f) << "and the brakes stop it";
}

// The only way to back out of a bay or a wall: the brake pedal held once the car has
// stopped. Moving forward it must brake, not reverse; moving backward, the throttle stops it.
TEST_F(VehicleDriveTest, BrakeHeldAtAStandstillSelectsReverseAndBacksTheCarUp) {
    auto car = Car();
    Start(*car);
    Drive(1.0f, 0.0f, 0.0f, false);
    Run(2.0f);
    const float rolledTo = car->transform().position().z;
    ASSERT_GT(car->speedKmh, 15.0f);

    Drive(0.0f, 1.0f, 0.0f, false);
    Run(0.3f);
    EXPECT_GT(Vector3::Dot(car->body->velocity, car->transform().forward()), 1.0f) << "still braking, not reversing";
    EXPECT_GE(car->currentGear, 0);
    Run(4.0f);
    const float forward = Vector3::Dot(car->body->velocity, car->transform().forward());
    EXPECT_LT(forward, -1.5f) << "backing up after the stop";
    EXPECT_EQ(car->currentGear, -1) << "reverse is the gear shown";
    EXPECT_LT(car->transform().position().z, rolledTo + 25.0f);
    const float stoppedAt = car->transform().position().z;
    Run(1.0f);
    EXPECT_LT(car->transform().position().z, stoppedAt - 1.0f) << "moves toward -z, backwards";
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "straight back with no steering";
    EXPECT_LT(car->speedKmh, 40.0f) << "reverse is slow";

    Drive(1.0f, 0.0f, 0.0f, false);
    Run(3.0f);
    EXPECT_GT(Vector3::Dot(car->body->velocity, car->transform().forward()), 1.0f) << "throttle drives forward again";
    EXPECT_GE(car->currentGear, 0) << "out of reverse";
}

TEST_F(VehicleDriveTest, AStoppedEngineOrACarOutOfThePlayersHandsDoesNotDrive) {
    for (const bool engineOn : {false, true}) {
        SCOPED_TRACE(engineOn ? "no control" : "engine off");
        auto car = Car({engineOn ? 20.0f : -20.0f, 0.33f, 0.0f});
        if (engineOn) {
            Start(*car);
            car->canControl = false;
        }
        Drive(1.0f, 0.0f, 0.0f, false);
        Run(2.0f);
        EXPECT_LT(car->speedKmh, 1.0f);
        runtime::ClearDriveInput();
    }
}

TEST_F(VehicleDriveTest, SpringTargetPositionSetsTheRideHeight) {
    auto high = Car({-5.0f, 0.5f, 0.0f});
    auto low = Car({5.0f, 0.5f, 0.0f});
    for (auto& wheel : high->wheels) {
        JointSpring spring = wheel.spring;
        spring.targetPosition = 0.2f;
        wheel.spring = spring;
    }
    for (auto& wheel : low->wheels) {
        JointSpring spring = wheel.spring;
        spring.targetPosition = 0.8f;
        wheel.spring = spring;
    }
    Run(3.0f);
    const float settled = high->transform().position().y;
    Run(0.5f);
    EXPECT_NEAR(high->transform().position().y, settled, 0.005f) << "both settled";
    const float difference = high->transform().position().y - low->transform().position().y;
    // 0.6 of 0.3 m of travel.
    EXPECT_NEAR(difference, 0.18f, 0.03f);
    EXPECT_TRUE(low->wheels[3].grounded);
    EXPECT_FLOAT_EQ(low->wheels[0].spring.strength, 50000.0f) << "strength and damper untouched";
}

TEST_F(VehicleDriveTest, AHandbrakeTurnAtSpeedDriftsLongerInTheDriftPresetThanInTheSimulator) {
    struct Case {
        VehicleSettings::Handling handling;
        int drifting = 0;
    };
    Case cases[] = {{VehicleSettings::Handling::Drift}, {VehicleSettings::Handling::Racing},
                    {VehicleSettings::Handling::Simulator}};
    float lane = -150.0f;
    for (auto& c : cases) {
        VehicleSettings::Global()->handling = c.handling;
        auto car = Car({lane, 0.33f, -200.0f});
        lane += 150.0f;
        Start(*car);
        int steps = 0;
        c.drifting = DriftSteps(*car, steps);
        EXPECT_LT(steps, 1000) << "reached 60 km/h";
        Object::Destroy(car->gameObjectRef());
        runtime::ClearDriveInput();
        Run(0.02f);
    }
    EXPECT_GT(cases[0].drifting, 10) << "drifting for a while";
    EXPECT_GT(cases[0].drifting, cases[2].drifting);
    EXPECT_GE(cases[1].drifting, cases[2].drifting);
}

// The assists the drift mode's set-up applies (stability control on at 0.3 with strength
// 0.7, traction control on) must still let the car slide.
TEST_F(VehicleDriveTest, DriftModeAssistsStillLetAHandbrakeTurnDrift) {
    VehicleSettings::Global()->handling = VehicleSettings::Handling::Drift;
    auto car = Car({0.0f, 0.33f, -200.0f});
    car->abs.enabled = true;
    car->abs.threshold = 0.25f;
    car->stability.enabled = true;
    car->stability.threshold = 0.3f;
    car->stability.strength = 0.7f;
    car->steeringAssist.enabled = false;
    car->traction.enabled = true;
    car->traction.strength = 0.5f;
    Start(*car);
    int steps = 0;
    const int drifting = DriftSteps(*car, steps);
    EXPECT_GT(drifting, 10) << "drifting for a while";
    runtime::ClearDriveInput();
}

}  // namespace
}  // namespace vehicle_test
