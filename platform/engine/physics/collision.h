#pragma once
// What contact callbacks receive.
#include <vector>

#include "platform/engine/object.h"

class Rigidbody;

struct ContactPoint {
    Vector3 point;   // world
    Vector3 normal;  // unit, out of the other collider toward this one
    float separation = 0.0f;  // metres; negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// One side's view of a touching pair: everything named here is the other side.
struct Collision {
    // The other's velocity relative to this body, m/s, world (on enter, from before the
    // step that brought them together, so an impact reads its closing speed).
    Vector3 relativeVelocity;
    // N·s the solver spent keeping them apart in the step, on this body.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // missing when the other is scenery
    Ref<GameObject> gameObject;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
    Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};
