/*
 * Publishes the physics components' fields under string names and adds the types to the component
 * registry. A concrete collider first inherits the description of Collider, then adds its own
 * shape fields, so the shared switches are described in one place. The code here holds no state.
 */
#include "runtime/physics/physics_components.h"

#include "platform/engine/physics.h"
#include "runtime/ui/describe.h"

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
    // The step compares this with the value it last read back from Bullet, so a write between
    // steps reaches a dynamic body and an untouched value leaves it alone.
    t.Field("velocity", &Rigidbody::velocity);
    t.Field("angularVelocity", &Rigidbody::angularVelocity);
    t.Field("centerOfMass", &Rigidbody::centerOfMass);
    t.Op("WakeUp", &Rigidbody::WakeUp);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    runtime::DescribeEnabled(t);
    // The next step notices a switch made at run time and moves the collider between a body's
    // shape and a record of its own, or rebuilds it as scenery.
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Inherit<Collider>();
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Inherit<Collider>();
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Inherit<Collider>();
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Inherit<Collider>();
    t.Field("sharedMesh", &MeshCollider::sharedMesh);
    t.Field("boxes", &MeshCollider::boxes);
}

namespace runtime {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<Collider>("Collider");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<MeshCollider>("MeshCollider");
}

}  // namespace runtime
