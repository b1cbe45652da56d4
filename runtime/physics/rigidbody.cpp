/*
 * The side of a rigid body that game code talks to. Enabling registers it with the physics world;
 * after that, forces and torques pile up in pending fields, impulses change the velocity fields at
 * once, and moves are kept as targets, none of them written to Bullet here. Poses are read from
 * the Bullet body while there is one, and from the transform otherwise.
 */
#include "platform/engine/physics/rigidbody.h"

#include "runtime/physics/convert.h"
#include "runtime/physics/physics_access.h"
#include "runtime/physics/physics_world.h"

namespace {
// Zeroes the components along frozen axes, so an impulse adds no speed that the constraints
// forbid.
Vector3 Freeze(Vector3 v, RigidbodyConstraints c, bool rotation) {
    using C = RigidbodyConstraints;
    if (HasConstraint(c, rotation ? C::FreezeRotationX : C::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(c, rotation ? C::FreezeRotationY : C::FreezePositionY)) v.y = 0.0f;
    if (HasConstraint(c, rotation ? C::FreezeRotationZ : C::FreezePositionZ)) v.z = 0.0f;
    return v;
}

// The slot is weak: a body does not keep the world alive, and a world already gone comes back
// null.
std::shared_ptr<runtime::PhysicsWorld> WorldOf(std::weak_ptr<void>& slot) {
    return std::static_pointer_cast<runtime::PhysicsWorld>(slot.lock());
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (record_ == nullptr) return;
    if (auto world = WorldOf(world_)) world->RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
    auto world = runtime::PhysicsWorld::Current(true);
    if (!world) return;
    world_ = world;
    world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Its colliders stay as scenery only when this component alone goes away.
    if (auto world = WorldOf(world_)) world->RemoveBody(*this, gameObject().activeInHierarchy());
}

void Rigidbody::OnDestroy() {}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps the division below finite for a zero mass. With mass 2, an acceleration of 3
    // adds a force of 6, and an impulse of 6 adds a speed of 3.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: velocity += Freeze(force / m, constraints, false); break;
        case ForceMode::VelocityChange: velocity += Freeze(force, constraints, false); break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingTorque_ += torque * std::max(mass, 1e-4f); break;
        case ForceMode::Impulse:
            // How far an angular impulse turns a body depends on its inertia about each world
            // axis, which only the Bullet body knows. Without one, the mass is used instead.
            if (const btRigidBody* rigid = record_ ? record_->rigid() : nullptr) {
                angularVelocity += Freeze(runtime::FromBt(rigid->getInvInertiaTensorWorld() * runtime::ToBt(torque)),
                                          constraints, true);
            } else {
                angularVelocity += Freeze(torque / std::max(mass, 1e-4f), constraints, true);
            }
            break;
        case ForceMode::VelocityChange: angularVelocity += Freeze(torque, constraints, true); break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The torque is the lever arm crossed with the force, so a push in line with the centre of
    // mass causes no turning.
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(Vector3 target) {
    // A later call before the target is used replaces the earlier one.
    hasPendingMove_ = true;
    movePosition_ = target;
}

void Rigidbody::MoveRotation(Quaternion target) {
    hasPendingTurn_ = true;
    moveRotation_ = target.normalized();
}

Vector3 Rigidbody::position() const {
    if (const btRigidBody* rigid = record_ ? record_->rigid() : nullptr) {
        // Bullet places a body by its centre of mass, so the offset is taken off again: unrotated,
        // with the centre at y 1 and Bullet's origin at y 5, the position is y 4.
        return runtime::FromBt(rigid->getWorldTransform().getOrigin()) - rotation() * centerOfMass;
    }
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (const btRigidBody* rigid = record_ ? record_->rigid() : nullptr) {
        return runtime::FromBt(rigid->getWorldTransform().getRotation());
    }
    return transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass; }

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity + Vector3::Cross(angularVelocity, worldPoint - worldCenterOfMass());
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* rigid = record_ ? record_->rigid() : nullptr;
    return rigid != nullptr && rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // The true forces activation even for static or kinematic bodies, which Bullet would otherwise
    // leave as they are.
    if (btRigidBody* rigid = record_ ? record_->rigid() : nullptr) rigid->activate(true);
}
