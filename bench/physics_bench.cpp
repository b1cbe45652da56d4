// Cost of a fixed step with the player's car and 30 traffic-like bodies through our layer
// (transform sync, contact tracking, the vehicle controller), against Bullet alone
// stepping the same bodies, in the same run. The `ratio` counter is ours / Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>

#include "bullet_vehicle.h"
#include "platform/vehicle.h"
#include "runtime/core/engine.h"
#include "runtime/vehicle/vehicle_input.h"

namespace {

constexpr int kTraffic = 30;
constexpr float kStep = 0.02f;

// Our layer: a ground box, a car on it under full throttle, traffic moved by transform.
struct OurScene {
    runtime::Engine engine;
    std::vector<Ref<GameObject>> traffic;
    OurScene() {
        engine.ActivateScene(Scene{"Bench", 0}, {});
        auto ground = GameObject::Create("Ground");
        ground->transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->size = Vector3(4000.0f, 1.0f, 4000.0f);
        auto car = GameObject::Create("Car");
        car->transform().set_position(Vector3(0.0f, 0.33f, 0.0f));
        auto chassis = car->AddComponent<BoxCollider>();
        chassis->center = Vector3(0.0f, 0.45f, 0.0f);
        chassis->size = Vector3(1.8f, 0.7f, 4.2f);
        car->AddComponent<Rigidbody>()->mass = 1200.0f;
        auto controller = car->AddComponent<VehicleController>();
        controller->engineRunning = true;
        for (int i = 0; i < kTraffic; ++i) {
            auto other = GameObject::Create("Traffic");
            other->transform().set_position(Vector3(10.0f + 6.0f * static_cast<float>(i % 6), 0.8f, 20.0f * static_cast<float>(i / 6)));
            other->AddComponent<BoxCollider>()->size = Vector3(1.8f, 1.5f, 4.2f);
            other->AddComponent<Rigidbody>()->isKinematic = true;
            traffic.push_back(other);
        }
        runtime::SetDriveInput({1.0f, 0.0f, 0.0f, false});
        for (int i = 0; i < 50; ++i) Step();
    }
    ~OurScene() { runtime::ClearDriveInput(); }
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
    btBoxShape groundShape{btVector3(2000.0f, 0.5f, 2000.0f)};
    btBoxShape carShape{btVector3(0.9f, 0.35f, 2.1f)};
    btCompoundShape carCompound;
    btBoxShape trafficShape{btVector3(0.9f, 0.75f, 2.1f)};
    std::unique_ptr<btRigidBody> ground, chassis;
    std::vector<std::unique_ptr<btRigidBody>> traffic;
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;

    BulletScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(ground.get());
        carCompound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)), &carShape);
        btVector3 inertia;
        carCompound.calculateLocalInertia(1200.0f, inertia);
        chassis = std::make_unique<btRigidBody>(1200.0f, nullptr, &carCompound, inertia);
        chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.33f, 0)));
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        vehicle = torvel_bench::AddPlainVehicle(world, *chassis, raycaster, tuning);
        for (int i = 0; i < kTraffic; ++i) {
            auto body = std::make_unique<btRigidBody>(0.0f, nullptr, &trafficShape);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                btVector3(10.0f + 6.0f * static_cast<float>(i % 6), 0.8f, 20.0f * static_cast<float>(i / 6))));
            world.addRigidBody(body.get());
            traffic.push_back(std::move(body));
        }
        for (int i = 0; i < 50; ++i) Step();
    }
    ~BulletScene() {
        world.removeAction(vehicle.get());
        for (auto& body : traffic) world.removeRigidBody(body.get());
        world.removeRigidBody(chassis.get());
        world.removeRigidBody(ground.get());
    }
    void Step() {
        for (auto& body : traffic) {
            btTransform t = body->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0, 0, 10.0f * kStep));
            body->setWorldTransform(t);
        }
        vehicle->applyEngineForce(3500.0f, 2);
        vehicle->applyEngineForce(3500.0f, 3);
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_FixedStepOurLayerVsBulletAlone(benchmark::State& state) {
    OurScene ours;
    BulletScene bullet;
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, bulletSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.Step();
        auto t1 = Clock::now();
        bullet.Step();
        auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["ratio"] = bulletSeconds > 0.0 ? oursSeconds / bulletSeconds : 0.0;
}
BENCHMARK(BM_FixedStepOurLayerVsBulletAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
