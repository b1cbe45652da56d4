#pragma once
// Bullet's world and the parts it is made of, in the order they must be built.
#include <btBulletDynamicsCommon.h>

#include "runtime/physics/physics_world.h"

namespace runtime {

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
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
