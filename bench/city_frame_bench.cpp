// Cost of a frame in the first city, reached from the garage as a player reaches it: the
// engine's whole frame at the fixed step (one physics step a frame) with the player's car
// drifting round the drift square (so fuel is spent and saved and drift points are scored),
// 30 traffic cars driving their lanes, lights switching and the city's components running.
// In the same run, Bullet alone steps the same bodies: a plain btDiscreteDynamicsWorld
// holding the city's shapes where our world has them, a raycast car with our car's wheels
// and wheel ray driven by the same pedals, and the traffic cars' bodies put where ours
// drove them. `ratio` is ours / Bullet's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "bench_clock.h"
#include "bullet_vehicle.h"
#include "app/content_source.h"
#include "app/script/runner.h"
#include "app/session.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "runtime/physics/body_record.h"
#include "runtime/physics/physics_world.h"
#include "runtime/vehicle/vehicle_input.h"

namespace {

namespace fs = std::filesystem;
constexpr double kStep = 0.02;

// Into the first city in drift mode, the car released with its engine running and put on
// the drift square, the traffic out around it.
constexpr const char* kIntoTheCity = R"(load Garage
frames 2
press /Canvas/DriveButton
toggle /Canvas/CityPanel/City1DriftToggle on
press /Canvas/CityPanel/City1Button
frames 15
expect Scene.buildIndex == 1
seconds 0.6
place VehicleController at /DriftSquare
seconds 2
expect TrafficSystem.activeCars == 30
)";

// The pedals over one 8 s lap of the square, by frame: up to speed, a handbrake flick into
// a held slide, then braking out of it (when the slide's points are banked).
runtime::VehicleInput PedalsAt(long long frame) {
    const long long k = frame % 400;
    if (k < 150) return {1.0f, 0.0f, 0.0f, false};
    if (k < 165) return {0.0f, 0.0f, 1.0f, true};
    if (k < 325) return {1.0f, 0.0f, 1.0f, false};
    return {0.0f, 1.0f, 0.0f, false};
}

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
    std::unique_ptr<torvel_bench::PlainVehicle> vehicle;
    const VehicleController* ourCar = nullptr;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Our kinematic bodies (the traffic cars) by record id → this world's twin.
    std::map<unsigned long long, btRigidBody*> moved;
    int statics = 0;

    explicit BulletAlone(const btDiscreteDynamicsWorld& ours, const runtime::PhysicsWorld& records) {
        world.setGravity(btVector3(0, -9.81f, 0));
        const auto& array = ours.getCollisionObjectArray();
        for (int i = 0; i < array.size(); ++i) {
            const btCollisionObject* source = array[i];
            const runtime::BodyRecord* record = records.RecordOf(source);
            if (record == nullptr) continue;
            using Kind = runtime::BodyRecord::Kind;
            if (record->kind == Kind::Trigger) {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(const_cast<btCollisionShape*>(source->getCollisionShape()));
                object->setWorldTransform(source->getWorldTransform());
                object->setCollisionFlags(source->getCollisionFlags());
                world.addCollisionObject(object.get(), record->group(), record->mask());
                objects.push_back(std::move(object));
                continue;
            }
            btRigidBody* body = Twin(*source, *record);
            if (record->kind == Kind::Static) ++statics;
            if (record->kind == Kind::Kinematic) moved[record->id] = body;
            if (record->kind == Kind::Dynamic && !vehicle && record->body != nullptr) {
                if (auto car = record->body->GetComponent<VehicleController>()) AddVehicle(*body, *car, *record->body);
            }
        }
    }
    ~BulletAlone() {
        vehicle.reset();
        for (auto& object : objects) {
            if (auto* body = btRigidBody::upcast(object.get())) world.removeRigidBody(body);
            else world.removeCollisionObject(object.get());
        }
    }

    // A body of this world standing for one of ours. Shapes are shared, not copied: both
    // worlds read them and neither changes them. A taken-away traffic car's twin leaves in
    // the Follow after its record went, before this world steps again; leaving touches no shape.
    btRigidBody* Twin(const btCollisionObject& source, const runtime::BodyRecord& record) {
        using Kind = runtime::BodyRecord::Kind;
        auto* shape = const_cast<btCollisionShape*>(source.getCollisionShape());
        const btRigidBody* rigid = btRigidBody::upcast(&source);
        const float mass = record.kind == Kind::Dynamic && rigid ? 1.0f / rigid->getInvMass() : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        body->setWorldTransform(source.getWorldTransform());
        body->setInterpolationWorldTransform(source.getWorldTransform());
        body->setFriction(source.getFriction());
        if (record.kind == Kind::Kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get(), record.group(), record.mask());
        btRigidBody* made = body.get();
        objects.push_back(std::move(body));
        return made;
    }

    void AddVehicle(btRigidBody& chassis, const VehicleController& car, const Rigidbody& body) {
        std::vector<torvel_bench::PlainWheel> wheels;
        for (const VehicleWheel& w : car.wheels) {
            const Vector3 mount = w.position - body.centerOfMass;
            wheels.push_back({btVector3(mount.x, mount.y, mount.z), w.suspensionDistance, w.radius, w.spring.strength,
                              w.spring.damper, w.spring.targetPosition});
        }
        vehicle = std::make_unique<torvel_bench::PlainVehicle>(world, chassis, wheels, body.mass, 1.1f);
        ourCar = &car;
    }

    // Outside the timing: the traffic cars' bodies go where ours drove them this frame;
    // cars that came or went come or go here too.
    void Follow(const btDiscreteDynamicsWorld& ours, const runtime::PhysicsWorld& records) {
        std::map<unsigned long long, btRigidBody*> seen;
        const auto& array = ours.getCollisionObjectArray();
        for (int i = 0; i < array.size(); ++i) {
            const runtime::BodyRecord* record = records.RecordOf(array[i]);
            if (record == nullptr || record->kind != runtime::BodyRecord::Kind::Kinematic) continue;
            auto found = moved.find(record->id);
            btRigidBody* twin = found != moved.end() ? found->second : Twin(*array[i], *record);
            twin->setWorldTransform(array[i]->getWorldTransform());
            seen[record->id] = twin;
        }
        for (const auto& [id, twin] : moved) {
            if (seen.count(id) != 0) continue;
            world.removeRigidBody(twin);
            std::erase_if(objects, [&](const auto& object) { return object.get() == twin; });
        }
        moved = std::move(seen);
    }

    void Step(const runtime::VehicleInput& pedals) {
        if (vehicle && ourCar) {
            // The same pedals as our car, held to its speed, as our gearbox, drag and
            // top speed would hold it.
            const bool slower = vehicle->SpeedKmh() <= ourCar->speedKmh + 1.0f;
            const float steer = pedals.steer * ourCar->maxSteerAngle * 0.5f / 57.2957795f;
            vehicle->Drive(slower ? pedals.throttle * ourCar->maxEngineForce : 0.0f,
                           pedals.brake * ourCar->brakeForce * 0.25f * static_cast<float>(kStep), steer);
            if (pedals.handbrake) {
                vehicle->vehicle.setBrake(ourCar->handbrakeForce * 0.5f * static_cast<float>(kStep), 2);
                vehicle->vehicle.setBrake(ourCar->handbrakeForce * 0.5f * static_cast<float>(kStep), 3);
            }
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
    if (!bullet.vehicle) {
        state.SkipWithError("the city has no car to drive");
        return;
    }
    const btVector3 bulletFrom = bullet.vehicle->vehicle.getRigidBody()->getWorldTransform().getOrigin();
    const float bulletY = bulletFrom.y();
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, bulletSeconds = 0.0, oursCpu = 0.0, bulletCpu = 0.0;
    long long frame = 0;
    const unsigned long long structureFrom = session.engine().structureVersion();
    double oursKmh = 0.0, bulletKmh = 0.0;
    for (auto _ : state) {
        const runtime::VehicleInput pedals = PedalsAt(frame++);
        runtime::SetDriveInput({pedals.throttle, pedals.brake, pedals.steer, pedals.handbrake});
        const auto t0 = Clock::now();
        const double c0 = torvel_bench::ThreadSeconds();
        session.Frame(kStep);
        const auto t1 = Clock::now();
        const double c1 = torvel_bench::ThreadSeconds();
        bullet.Follow(*physics->bullet(), *physics);
        const auto t2 = Clock::now();
        const double c2 = torvel_bench::ThreadSeconds();
        bullet.Step(pedals);
        const auto t3 = Clock::now();
        const double c3 = torvel_bench::ThreadSeconds();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bulletSeconds += std::chrono::duration<double>(t3 - t2).count();
        oursCpu += c1 - c0;
        bulletCpu += c3 - c2;
        oursKmh += bullet.ourCar->speedKmh;
        bulletKmh += bullet.vehicle->SpeedKmh();
    }
    runtime::ClearDriveInput();
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["bullet_us"] = bulletSeconds / n * 1e6;
    state.counters["ratio"] = bulletSeconds > 0.0 ? oursSeconds / bulletSeconds : 0.0;
    // The same from each side's CPU time, steadier on a busy machine.
    state.counters["ours_cpu_us"] = oursCpu / n * 1e6;
    state.counters["bullet_cpu_us"] = bulletCpu / n * 1e6;
    state.counters["cpu_ratio"] = bulletCpu > 0.0 ? oursCpu / bulletCpu : 0.0;
    state.counters["traffic"] = static_cast<double>(bullet.moved.size());
    // How often per frame the scene's structure changed: lookups cached against it last
    // only as long as it stands.
    state.counters["restructures"] = static_cast<double>(session.engine().structureVersion() - structureFrom) / n;
    state.counters["scenery"] = bullet.statics;
    // Both cars kept on the city's ground and drove about as fast.
    state.counters["ours_kmh"] = oursKmh / n;
    state.counters["bullet_kmh"] = bulletKmh / n;
    state.counters["bullet_dy"] = bullet.vehicle->vehicle.getRigidBody()->getWorldTransform().getOrigin().y() - bulletY;
    session.Quit();
    fs::remove_all(device);
}
BENCHMARK(BM_CityFrameVsBulletAlone)->ArgName("traffic")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
