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
};

}  // namespace runtime
