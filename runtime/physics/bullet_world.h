#pragma once
// Bullet's world and the parts it is made of, in the order they must be built.
#include <btBulletDynamicsCommon.h>

#include "runtime/physics/physics_world.h"

namespace runtime {

struct PhysicsWorld::Bullet {
    // Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms,
    // made and linked up front: a twelfth of loading the garage. Past its pool Bullet takes
    // them from the heap, with the same results, so the pool need only cover a usual step.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{Pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet refreshes the boxes of active objects (every body that moves) itself; sleeping
    // scenery's boxes are refreshed by the sync when it is moved, so the step does not redo
    // every still collider's box.
    Bullet() { world.setForceUpdateAllAabbs(false); }
};

}  // namespace runtime
