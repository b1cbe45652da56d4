#pragma once
// The plain Bullet raycast vehicle the "Bullet alone" halves of the benches drive: four wheels
// sprung as the garage cars are, so both halves of a bench step the same work.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace torvel_bench {

inline std::unique_ptr<btRaycastVehicle> AddPlainVehicle(btDynamicsWorld& world, btRigidBody& chassis,
                                                          btVehicleRaycaster& raycaster,
                                                          btRaycastVehicle::btVehicleTuning& tuning) {
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, &raycaster);
    vehicle->setCoordinateSystem(0, 1, 2);
    const float x[] = {-0.8f, 0.8f, -0.8f, 0.8f}, z[] = {1.3f, 1.3f, -1.3f, -1.3f};
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& w = vehicle->addWheel(btVector3(x[i], 0.1f, z[i]), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.15f,
                                           0.34f, tuning, i < 2);
        w.m_suspensionStiffness = 50000.0f / 1200.0f;
        w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation = 4500.0f / 1200.0f;
        w.m_maxSuspensionForce = 1200.0f * 9.81f * 3.0f;
        w.m_frictionSlip = 1.4f;
        w.m_rollInfluence = 0.1f;
    }
    world.addAction(vehicle.get());
    return vehicle;
}

}  // namespace torvel_bench
