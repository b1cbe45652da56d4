// Cost of a frame in the first city, reached from the garage as a player reaches it: the
// engine's whole frame at the fixed step (one physics step a frame) with the player's car
// and 30 traffic cars driving, lights switching and the city's components running. In the
// same run, Bullet alone steps the same bodies: a plain btDiscreteDynamicsWorld holding the
// city's shapes where our world has them, the car on a raycast vehicle, and the traffic
// cars' bodies moved by hand. `ratio` is ours / Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "bullet_vehicle.h"
#include "app/content_source.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "platform/traffic.h"
#include "runtime/physics/body_record.h"
#include "runtime/physics/physics_world.h"

namespace {

namespace fs = std::filesystem;
constexpr double kStep = 0.02;

// Into the first city in normal mode, the car released on its spawn point with its engine
// running, the traffic out around it.
constexpr const char* kIntoTheCity = R"(load Garage
frames 2
press /Canvas/DriveButton
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
seconds 2
expect TrafficSystem.activeCars == 30
)";

// The same city with its traffic and lights switched off: the rest of the city's frame.
constexpr const char* kTrafficOff = R"(set TrafficSystem.enabled false
set /TrafficLights.activeSelf false
frames 2
expect TrafficSystem.activeCars == 0
)";

// Bullet alone, holding what our world holds: the same shapes at the same places.
struct BulletAlone {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> moved;  // the traffic cars
    int statics = 0;

    explicit BulletAlone(const btDiscreteDynamicsWorld& ours, const runtime::PhysicsWorld& records) {
        world.setGravity(btVector3(0, -9.81f, 0));
        const auto& array = ours.getCollisionObjectArray();
        for (int i = 0; i < array.size(); ++i) {
            const btCollisionObject* source = array[i];
            const runtime::BodyRecord* record = records.RecordOf(source);
            if (record == nullptr) continue;
            // Shapes are shared, not copied: both worlds read them and neither changes them.
            auto* shape = const_cast<btCollisionShape*>(source->getCollisionShape());
            using Kind = runtime::BodyRecord::Kind;
            if (record->kind == Kind::Trigger) {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape);
                object->setWorldTransform(source->getWorldTransform());
                object->setCollisionFlags(source->getCollisionFlags());
                world.addCollisionObject(object.get(), record->group(), record->mask());
                objects.push_back(std::move(object));
                continue;
            }
            const btRigidBody* rigid = btRigidBody::upcast(source);
            const float mass = record->kind == Kind::Dynamic && rigid ? 1.0f / rigid->getInvMass() : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
            auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
            body->setWorldTransform(source->getWorldTransform());
            body->setFriction(source->getFriction());
            if (record->kind == Kind::Kinematic) {
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                body->setActivationState(DISABLE_DEACTIVATION);
                moved.push_back(body.get());
            } else if (record->kind == Kind::Static) {
                ++statics;
            }
            world.addRigidBody(body.get(), record->group(), record->mask());
            if (record->kind == Kind::Dynamic && !vehicle) AddVehicle(*body);
            objects.push_back(std::move(body));
        }
    }
    ~BulletAlone() {
        if (vehicle) world.removeAction(vehicle.get());
        for (auto& object : objects) {
            if (auto* body = btRigidBody::upcast(object.get())) world.removeRigidBody(body);
            else world.removeCollisionObject(object.get());
        }
    }

    void AddVehicle(btRigidBody& chassis) {
        chassis.setActivationState(DISABLE_DEACTIVATION);
        vehicle = torvel_bench::AddPlainVehicle(world, chassis, raycaster, tuning);
    }

    void Step() {
        // Each traffic car on along its heading at town speed.
        const btScalar advance = static_cast<btScalar>(11.0 * kStep);
        for (btRigidBody* body : moved) {
            btTransform t = body->getWorldTransform();
            t.setOrigin(t.getOrigin() + t.getBasis().getColumn(2) * advance);
            body->setWorldTransform(t);
        }
        world.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    }
};

// Argument 1: with the traffic; 0: with it switched off.
void BM_CityFrameVsBulletAlone(benchmark::State& state) {
    const fs::path device = fs::temp_directory_path() / "torvel-city-frame-bench";
    fs::remove_all(device);
    app::SessionOptions options;
    options.deviceRoot = device;
    options.contentDir = app::FindContent(std::nullopt);
    app::Session session(options);
    std::ostringstream out, err;
    const std::string script = std::string(kIntoTheCity) + (state.range(0) == 0 ? kTrafficOff : "");
    if (app::script::RunScript(session, script, {"City1", kStep}, out, err) != app::script::kRunOk) {
        state.SkipWithError((out.str() + err.str()).c_str());
        return;
    }
    auto physics = runtime::PhysicsWorld::For(session.engine(), false);
    if (!physics || physics->bullet() == nullptr) {
        state.SkipWithError("the city has no physics world");
        return;
    }
    BulletAlone bullet(*physics->bullet(), *physics);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, bulletSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        session.Frame(kStep);
        const auto t1 = Clock::now();
        bullet.Step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["ratio"] = bulletSeconds > 0.0 ? oursSeconds / bulletSeconds : 0.0;
    state.counters["traffic"] = static_cast<double>(bullet.moved.size());
    state.counters["scenery"] = bullet.statics;
    session.Quit();
    fs::remove_all(device);
}
BENCHMARK(BM_CityFrameVsBulletAlone)->ArgName("traffic")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
