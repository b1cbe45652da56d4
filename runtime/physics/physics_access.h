/*
 * Returns members of Rigidbody and Collider by reference, so callers can assign through the call;
 * the const overload yields the record pointer alone.
 */
#pragma once
// The physics components' runtime-only state, for the world and the vehicle.
#include <memory>

#include "platform/engine/physics.h"

namespace runtime {

struct BodyRecord;

class PhysicsAccess {
public:
    static BodyRecord*& Record(Rigidbody& body) { return body.record_; }
    static BodyRecord* Record(const Rigidbody& body) { return body.record_; }
    static std::weak_ptr<void>& World(Rigidbody& body) { return body.world_; }
    static Vector3& PendingForce(Rigidbody& body) { return body.pendingForce_; }
    static Vector3& PendingTorque(Rigidbody& body) { return body.pendingTorque_; }
    // PushBody reads Move and Turn just while their flags are set, and PullBody clears the flags
    // after the step.
    static bool& HasMove(Rigidbody& body) { return body.hasPendingMove_; }
    static Vector3& Move(Rigidbody& body) { return body.movePosition_; }
    static bool& HasTurn(Rigidbody& body) { return body.hasPendingTurn_; }
    static Quaternion& Turn(Rigidbody& body) { return body.moveRotation_; }

    static BodyRecord*& Record(Collider& collider) { return collider.record_; }
    static std::weak_ptr<void>& World(Collider& collider) { return collider.world_; }
    // Set for a solid part of a body's shape and for a trigger following a body; the trigger has a
    // Record as well.
    static Rigidbody*& Joined(Collider& collider) { return collider.joined_; }
    static bool& Live(Collider& collider) { return collider.live_; }
};

}  // namespace runtime
