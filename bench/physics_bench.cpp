// Cost of a fixed step with the player's car and 30 traffic-like bodies through our layer
// (transform sync, contact tracking, the vehicle controller), against Bullet alone
// stepping the same bodies, in the same run. The `ratio` counter is ours / Bullet's. Both
// cars drive: Bullet's has our car's wheels, ray and springs and is held to our car's
// speed, and the `*_m` and `*_kmh` counters show that the two covered the same road.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "bench_clock.h"
#include "bullet_vehicle.h"
#include "platform/vehicle.h"
#include "runtime/core/engine.h"
#include "runtime/vehicle/vehicle_input.h"

namespace {

constexpr int kTraffic = 30;
constexpr float kStep = 0.02f;
// Steps of one lap: from rest to about 150 km/h and 700 m down the road, then both cars
// and the traffic go back to the start.
constexpr int kLap = 1000;
// The ground is laid in 100 m tiles: far from the middle of one huge box the wheels' rays
// (Bullet's convex cast in float) lose it, and both cars would end on their bellies.
constexpr float kTile = 100.0f;
constexpr int kTilesAcross = 2, kTilesAlong = 12;
Vector3 TileCentre(int across, int along) {
    return Vector3(kTile * (static_cast<float>(across) - 0.5f), -0.5f, kTile * (static_cast<float>(along) - 0.5f));
}
Vector3 TrafficStart(int i) {
    return Vector3(10.0f + 6.0f * static_cast<float>(i % 6), 0.8f, 20.0f * static_cast<float>(i / 6));
}

// Our layer: a ground box, a car on it under full throttle, traffic moved by transform.
struct OurScene {
    runtime::Engine engine;
    std::vector<Ref<GameObject>> traffic;
    Ref<GameObject> car;
    Ref<VehicleController> controller;
    OurScene() {
        engine.ActivateScene(Scene{"Bench", 0}, {});
        for (int a = 0; a < kTilesAcross; ++a) {
            for (int b = 0; b < kTilesAlong; ++b) {
                auto ground = GameObject::Create("Ground");
                ground->transform().set_position(TileCentre(a, b));
                ground->AddComponent<BoxCollider>()->size = Vector3(kTile, 1.0f, kTile);
            }
        }
        car = GameObject::Create("Car");
        car->transform().set_position(Vector3(0.0f, 0.33f, 0.0f));
        auto chassis = car->AddComponent<BoxCollider>();
        chassis->center = Vector3(0.0f, 0.45f, 0.0f);
        chassis->size = Vector3(1.8f, 0.7f, 4.2f);
        car->AddComponent<Rigidbody>()->mass = 1200.0f;
        controller = car->AddComponent<VehicleController>();
        controller->engineRunning = true;
        for (int i = 0; i < kTraffic; ++i) {
            auto other = GameObject::Create("Traffic");
            other->transform().set_position(TrafficStart(i));
            other->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.5f, 4.2f);
            other->AddComponent<Rigidbody>()->isKinematic = true;
            traffic.push_back(other);
        }
        runtime::SetDriveInput({1.0f, 0.0f, 0.0f, false});
        for (int i = 0; i < 50; ++i) Step();
    }
    ~OurScene() { runtime::ClearDriveInput(); }
    void Restart() {
        car->transform().SetPositionAndRotation(Vector3(0.0f, 0.33f, 0.0f), Quaternion::identity());
        auto body = car->GetComponent<Rigidbody>();
        body->velocity = Vector3::zero();
        body->angularVelocity = Vector3::zero();
        for (int i = 0; i < kTraffic; ++i) traffic[static_cast<size_t>(i)]->transform().set_position(TrafficStart(i));
    }
    void Step() {
        for (auto& other : traffic) other->transform().Translate(Vector3(0.0f, 0.0f, 10.0f * kStep), false);
        engine.Frame(kStep);
    }
};

// Bullet alone: the same shapes, the same car on a raycast vehicle, the same traffic.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(kTile * 0.5f, 0.5f, kTile * 0.5f)};
    btBoxShape carShape{btVector3(0.9f, 0.35f, 2.1f)};
    btCompoundShape carCompound;
    btBoxShape trafficShape{btVector3(0.9f, 0.75f, 2.1f)};
    std::vector<std::unique_ptr<btRigidBody>> ground;
    std::unique_ptr<btRigidBody> chassis;
    std::vector<std::unique_ptr<btRigidBody>> traffic;
    std::unique_ptr<torvel_bench::PlainVehicle> vehicle;

    BulletScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int a = 0; a < kTilesAcross; ++a) {
            for (int b = 0; b < kTilesAlong; ++b) {
                auto tile = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
                const Vector3 at = TileCentre(a, b);
                tile->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
                world.addRigidBody(tile.get());
                ground.push_back(std::move(tile));
            }
        }
        carCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)), &carShape);
        btVector3 inertia;
        carCompound.calculateLocalInertia(1200.0f, inertia);
        chassis = std::make_unique<btRigidBody>(1200.0f, nullptr, &carCompound, inertia);
        chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.33f, 0)));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        vehicle = std::make_unique<torvel_bench::PlainVehicle>(world, *chassis, torvel_bench::DefaultWheels(), 1200.0f, 1.4f);
        for (int i = 0; i < kTraffic; ++i) {
            auto body = std::make_unique<btRigidBody>(0.0f, nullptr, &trafficShape);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            const Vector3 at = TrafficStart(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            world.addRigidBody(body.get());
            traffic.push_back(std::move(body));
        }
        for (int i = 0; i < 50; ++i) Step(0.0f);
    }
    ~BulletScene() {
        vehicle.reset();
        for (auto& body : traffic) world.removeRigidBody(body.get());
        world.removeRigidBody(chassis.get());
        for (auto& tile : ground) world.removeRigidBody(tile.get());
    }
    void Restart() {
        chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.33f, 0)));
        chassis->setInterpolationWorldTransform(chassis->getWorldTransform());
        chassis->setLinearVelocity(btVector3(0, 0, 0));
        chassis->setAngularVelocity(btVector3(0, 0, 0));
        for (int i = 0; i < kTraffic; ++i) {
            const Vector3 at = TrafficStart(i);
            const btTransform t(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
            traffic[static_cast<size_t>(i)]->setWorldTransform(t);
            traffic[static_cast<size_t>(i)]->setInterpolationWorldTransform(t);
        }
    }
    // `oursKmh`: our car's speed, which this one keeps up with (ours has a top speed,
    // drag and gears; without the cap this car would soon run off the ground).
    void Step(float oursKmh) {
        for (auto& body : traffic) {
            btTransform t = body->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0, 0, 10.0f * kStep));
            body->setWorldTransform(t);
        }
        vehicle->Drive(vehicle->SpeedKmh() <= oursKmh + 1.0f ? 7000.0f : 0.0f, 0.0f, 0.0f);
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_FixedStepOurLayerVsBulletAlone(benchmark::State& state) {
    OurScene ours;
    BulletScene bullet;
    long long step = 0;
    double oursMetres = 0.0, bulletMetres = 0.0, oursKmh = 0.0, bulletKmh = 0.0;
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, bulletSeconds = 0.0, oursCpu = 0.0, bulletCpu = 0.0;
    for (auto _ : state) {
        if (++step % kLap == 0) {
            oursMetres += ours.car->transform().position().magnitude();
            bulletMetres += bullet.chassis->getWorldTransform().getOrigin().length();
            ours.Restart();
            bullet.Restart();
        }
        auto t0 = Clock::now();
        const double c0 = torvel_bench::ThreadSeconds();
        ours.Step();
        auto t1 = Clock::now();
        const double c1 = torvel_bench::ThreadSeconds();
        bullet.Step(ours.controller->speedKmh);
        auto t2 = Clock::now();
        const double c2 = torvel_bench::ThreadSeconds();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
        oursCpu += c1 - c0;
        bulletCpu += c2 - c1;
        oursKmh += ours.controller->speedKmh;
        bulletKmh += bullet.vehicle->SpeedKmh();
    }
    const double n = static_cast<double>(state.iterations());
    const double laps = std::max(1.0, static_cast<double>(step / kLap));
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["ratio"] = bulletSeconds > 0.0 ? oursSeconds / bulletSeconds : 0.0;
    // The same from each side's CPU time, steadier on a busy machine.
    state.counters["ours_cpu_us"] = oursCpu / n * 1e6;
    state.counters["bullet_cpu_us"] = bulletCpu / n * 1e6;
    state.counters["cpu_ratio"] = bulletCpu > 0.0 ? oursCpu / bulletCpu : 0.0;
    // A lap's length and the mean speed of each car: the two drove the same road.
    state.counters["ours_m"] = oursMetres / laps;
    state.counters["bullet_m"] = bulletMetres / laps;
    state.counters["ours_kmh"] = oursKmh / n;
    state.counters["bullet_kmh"] = bulletKmh / n;
}
BENCHMARK(BM_FixedStepOurLayerVsBulletAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
