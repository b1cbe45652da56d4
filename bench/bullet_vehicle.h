#pragma once
// The plain Bullet raycast vehicle the "Bullet alone" halves of the benches drive. It is
// mounted, sprung and driven as our controller does its car, and its wheels cast the same
// ray (the GJK convex cast, the car itself left out): Bullet's default caster loses the
// wheels against a large ground box and its rays start inside the chassis, so a baseline
// built on it falls through the city or lies on its belly and does far less work than ours.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace torvel_bench {

// The ray our cars' wheels cast: the closest solid thing other than the car itself.
class SolidRaycaster : public btVehicleRaycaster {
public:
    SolidRaycaster(btCollisionWorld& world, const btCollisionObject* self) : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Solid : btCollisionWorld::ClosestRayResultCallback {
            Solid(const btVector3& a, const btVector3& b, const btCollisionObject* self)
                : ClosestRayResultCallback(a, b), self(self) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == self || !object->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* self;
        } callback(from, to, self_);
        callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        const btRigidBody* hit = btRigidBody::upcast(callback.m_collisionObject);
        if (hit == nullptr) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btRigidBody*>(hit);
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject* self_;
};

// One wheel as our controller holds it: mount in the chassis' frame (relative to its centre
// of mass), travel, radius, spring (N/m, N·s/m, rest point 0..1).
struct PlainWheel {
    btVector3 mount;
    float travel = 0.3f;
    float radius = 0.34f;
    float strength = 50000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

// Our controller's default car: wheels 0..3 front-left, front-right, rear-left, rear-right.
inline std::vector<PlainWheel> DefaultWheels() {
    const float x[] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[] = {1.3f, 1.3f, -1.3f, -1.3f};
    std::vector<PlainWheel> wheels(4);
    for (int i = 0; i < 4; ++i) wheels[static_cast<size_t>(i)].mount = btVector3(x[i], 0.1f, z[i]);
    return wheels;
}

// A raycast car on `chassis` in `world`, tuned with our controller's rules (springs per
// kilogram, the rest length from the target position, three times the weight per wheel).
struct PlainVehicle {
    btRaycastVehicle::btVehicleTuning tuning;
    SolidRaycaster raycaster;
    btRaycastVehicle vehicle;
    btDynamicsWorld& world;

    PlainVehicle(btDynamicsWorld& inWorld, btRigidBody& chassis, const std::vector<PlainWheel>& wheels, float mass,
                 float grip)
        : raycaster(inWorld, &chassis), vehicle(tuning, &chassis, &raycaster), world(inWorld) {
        chassis.setActivationState(DISABLE_DEACTIVATION);
        vehicle.setCoordinateSystem(0, 1, 2);
        for (size_t i = 0; i < wheels.size(); ++i) {
            const PlainWheel& w = wheels[i];
            btWheelInfo& info = vehicle.addWheel(w.mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), w.travel, w.radius,
                                                 tuning, i < 2);
            info.m_suspensionRestLength1 = (1.0f - std::clamp(w.targetPosition, 0.0f, 1.0f)) * std::max(0.01f, w.travel) + 0.005f;
            info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
            info.m_suspensionStiffness = w.strength / mass;
            info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = w.damper / mass;
            info.m_maxSuspensionForce = mass * 9.81f * 3.0f;
            info.m_frictionSlip = grip;
            info.m_rollInfluence = 0.1f;
        }
        world.addAction(&vehicle);
    }
    ~PlainVehicle() { world.removeAction(&vehicle); }
    PlainVehicle(const PlainVehicle&) = delete;
    PlainVehicle& operator=(const PlainVehicle&) = delete;

    // Rear-wheel drive, N in all; steering in radians on the front wheels.
    void Drive(float force, float brake, float steer) {
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            vehicle.applyEngineForce(i >= 2 ? force * 0.5f : 0.0f, i);
            vehicle.setBrake(brake, i);
            if (i < 2) vehicle.setSteeringValue(steer, i);
        }
    }
    float SpeedKmh() const { return vehicle.getRigidBody()->getLinearVelocity().length() * 3.6f; }
};

}  // namespace torvel_bench
