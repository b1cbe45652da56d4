// The car on flat ground: engine, speed, top speed, springs, drifting and the presets.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle_test_support.h"

namespace vehicle_test {
namespace {

class VehicleDriveTest : public VehicleFixture {
protected:
    struct Slide {
        float seconds = 0.0f;  // the longest unbroken run of the drifting flag
        float endKmh = 0.0f;   // the speed as it ended
    };
    // Up to 55 km/h, a pull of the handbrake at full right lock, then full throttle with
    // full lock held for 8 s.
    Slide Flick(VehicleController& car, float pull) {
        Drive(1.0f, 0.0f, 0.0f, false);
        for (int i = 0; i < 1000 && car.speedKmh < 55.0f; ++i) Run(0.02f);
        EXPECT_GE(car.speedKmh, 55.0f) << "reached the flick's speed";
        Drive(0.0f, 0.0f, 1.0f, true);
        Run(pull);
        Drive(1.0f, 0.0f, 1.0f, false);
        Slide best;
        int run = 0;
        for (int i = 0; i < 400; ++i) {
            Run(0.02f);
            run = car.isDrifting ? run + 1 : 0;
            if (run * 0.02f > best.seconds) best = {run * 0.02f, car.speedKmh};
        }
        return best;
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

// The speed the game reads is the car's motion: a parked car reads none (the fuel and the
// drift floor count it), and under the damage caps the car crawls at the capped speed.
TEST_F(VehicleDriveTest, ACarAtRestReadsNoSpeedAndTheDamageCapsHoldItsCrawl) {
    auto parked = Car({-30.0f, 0.33f, 0.0f});
    Start(*parked);
    Run(2.0f);
    EXPECT_LT(parked->speedKmh, 0.05f);

    // 180 km/h capped as the damage steps cap it: 35 %, then 8.4 %, then 1.092 %.
    for (const float cap : {63.0f, 15.12f, 1.9656f}) {
        SCOPED_TRACE(cap);
        auto car = Car();
        car->topSpeedKmh = cap;
        Start(*car);
        Drive(1.0f, 0.0f, 0.0f, false);
        Run(8.0f);
        const float from = car->transform().position().z;
        Run(2.0f);
        const float travelledKmh = (car->transform().position().z - from) / 2.0f * 3.6f;
        EXPECT_LE(car->speedKmh, cap * 1.01f);
        EXPECT_NEAR(travelledKmh, cap, cap * 0.05f) << "moves at the speed it reads";
        EXPECT_NEAR(car->speedKmh, travelledKmh, cap * 0.05f);
        Object::Destroy(car->gameObjectRef());
        runtime::ClearDriveInput();
        Run(0.02f);
    }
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

// Camber leans the top of every drawn wheel toward the car's middle: left and right wheels
// lean opposite ways, front and rear by their own angles, rolling or parked.
TEST_F(VehicleDriveTest, CamberLeansTheTopsOfTheDrawnWheelsInward) {
    auto car = Car();
    for (auto& wheel : car->wheels) wheel.visual = GameObject::Create("Wheel");
    car->frontCamber = 8.0f;
    car->rearCamber = 3.0f;
    Start(*car);
    for (const bool rolling : {false, true}) {
        SCOPED_TRACE(rolling ? "rolling" : "parked");
        if (rolling) {
            Drive(0.6f, 0.0f, 0.0f, false);
            Run(1.3f);
        }
        const Transform& body = car->transform();
        const float expected[] = {8.0f, -8.0f, 3.0f, -3.0f};  // + leans toward the car's right
        for (size_t i = 0; i < 4; ++i) {
            const Vector3 up = body.InverseTransformDirection(car->wheels[i].visual->transform().up());
            EXPECT_NEAR(std::asin(up.x) * 57.2958f, expected[i], 0.3f) << "wheel " << i;
        }
    }
    runtime::ClearDriveInput();
}

// The drawn wheels are placed on a car's very first step, before any wheel ray has been
// cast: each hangs below its mount by the suspension travel, the same on every run, never
// from whatever memory the physics library left in its new wheel.
TEST_F(VehicleDriveTest, OnItsFirstStepACarsDrawnWheelsHangAtRestBelowTheirMounts) {
    auto car = Car();
    for (auto& wheel : car->wheels) wheel.visual = GameObject::Create("Wheel");
    engine.Frame(Time::fixedDeltaTime());
    for (size_t i = 0; i < 4; ++i) {
        const VehicleWheel& wheel = car->wheels[i];
        // The springs hang from the chassis frame, which the wheel mounts are given against
        // the centre of mass in.
        const Vector3 mount = Vector3(0.0f, 0.33f, 0.0f) + wheel.position - car->body->centerOfMass;
        const Vector3 drawn = wheel.visual->transform().position();
        EXPECT_NEAR(drawn.x, mount.x, 1e-4f) << "wheel " << i;
        EXPECT_NEAR(drawn.y, mount.y - wheel.suspensionDistance, 1e-4f) << "wheel " << i;
        EXPECT_NEAR(drawn.z, mount.z, 1e-4f) << "wheel " << i;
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

// Drift mode's whole game is the held power slide: a flick must become one that lasts and
// keeps enough pace to score (the drift floor is 20 km/h); racing slides end quickly and
// the simulator's least of all. Each preset runs with the assists its mode sets.
TEST_F(VehicleDriveTest, AFlickBecomesAHeldPowerSlideInDriftAndSlidesLessInRacingThenSimulator) {
    using H = VehicleSettings::Handling;
    struct Case {
        H handling;
        float pull;  // s of handbrake
        Slide slide;
    };
    // A flick (0.3 s) for the held slide; a longer pull for the order, which the stiffer
    // presets need before their rear lets go at all.
    Case cases[] = {{H::Drift, 0.3f, {}}, {H::Drift, 0.6f, {}}, {H::Racing, 0.6f, {}}, {H::Simulator, 0.6f, {}}};
    // Ground in tiles, as the handling bench has it: far from the middle of one huge box the
    // wheels' rays lose it.
    Object::Destroy(GameObject::Find("Ground"));
    for (int x = -2; x < 2; ++x) {
        for (int z = -2; z < 2; ++z) {
            auto tile = GameObject::Create("Tile");
            tile->transform().set_position(Vector3(100.0f * x + 50.0f, -0.5f, 100.0f * z + 50.0f));
            tile->AddComponent<BoxCollider>()->size = Vector3(100.0f, 1.0f, 100.0f);
        }
    }
    float lane = -90.0f;
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handling));
        VehicleSettings::Global()->handling = c.handling;
        auto car = ShippedCar({lane, 0.05f, -60.0f});
        lane += 60.0f;
        car->abs.threshold = 0.25f;
        if (c.handling == H::Drift) {
            car->stability.threshold = 0.3f;
            car->stability.strength = 0.7f;
            car->traction.enabled = true;
            car->traction.strength = 0.5f;
        } else if (c.handling == H::Racing) {
            car->stability.strength = 0.1f;
            car->steeringAssist.enabled = true;
            car->traction.enabled = false;
        }
        Start(*car);
        c.slide = Flick(*car, c.pull);
        Object::Destroy(car->gameObjectRef());
        runtime::ClearDriveInput();
        Run(0.02f);
    }
    EXPECT_GE(cases[0].slide.seconds, 3.0f) << "a held slide";
    EXPECT_GT(cases[0].slide.endKmh, 20.0f) << "still scoring when it ends";
    EXPECT_GT(cases[1].slide.seconds, cases[2].slide.seconds);
    EXPECT_GT(cases[2].slide.seconds, cases[3].slide.seconds);
    EXPECT_LT(cases[2].slide.seconds, 1.5f) << "racing slides end quickly";
}

}  // namespace
}  // namespace vehicle_test
