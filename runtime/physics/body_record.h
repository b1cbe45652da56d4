#pragma once
// What the physics world keeps per simulated thing: the Bullet object and shape, the
// component it stands for, and the last state written back, so the next step can tell
// game changes from its own.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/physics.h"
#include "runtime/physics/pose_stamp.h"

namespace runtime {

struct BodyRecord {
    enum class Kind { Dynamic, Kinematic, Static, Trigger };
    // Broadphase groups: scenery never tests against scenery, triggers see everything.
    enum Group : int { kDynamicGroup = 1, kStaticGroup = 2, kKinematicGroup = 4, kTriggerGroup = 8 };

    unsigned long long id = 0;  // never reused, so contact pairs outlive freed records safely
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;      // Dynamic and Kinematic
    Collider* collider = nullptr;   // Static and Trigger: the one collider it stands for
    Rigidbody* follows = nullptr;   // a trigger carried by a body: moves with it
    std::unique_ptr<btCollisionObject> object;  // btRigidBody except for triggers
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    // Compound child index → the collider it came from.
    std::vector<Collider*> partOwners;
    bool inWorld = false;
    bool dirty = false;  // shape to rebuild before the next step

    // What the shape was built from, to notice changes.
    struct PartKey {
        Collider* owner;
        Collider::ShapePart part;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;     // world scale of the collider
        Vector3 ownScale;  // its scale within the body's transform
    };
    std::vector<PartKey> built;
    // A body's colliders (solid and triggers) as last gathered, and the engine's structure
    // version then (0: unknown). Gathering walks the body's whole subtree, so it is done
    // again only when objects or components came, went, changed parent or were switched.
    std::vector<Collider*> members;
    unsigned long long membersVersion = 0;
    std::vector<PartKey> keys;  // this step's, compared with `built`
    // Scenery: its transform and their parents' local poses, to pass over it while it stands.
    PoseStamp stamp;

    // State written back after the last step (or pushed before it).
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastVelocity;
    Vector3 lastAngularVelocity;
    Vector3 lastScale{1.0f, 1.0f, 1.0f};
    Vector3 preStepVelocity;  // for the closing speed of a new contact
    float lastMass = -1.0f;
    float lastDrag = -1.0f;
    float lastAngularDrag = -1.0f;
    int lastConstraints = -1;
    int lastGravity = -1;
    Vector3 lastCenterOfMass;

    // Things that act on this body each step (a raycast car); they leave the world first.
    std::vector<std::shared_ptr<btActionInterface>> actions;

    btRigidBody* rigid() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    bool isBody() const { return kind == Kind::Dynamic || kind == Kind::Kinematic; }
    // Scenery meets scenery without reports, as on the engine the game was written for.
    bool moves() const { return isBody() || follows != nullptr; }
    int group() const;
    int mask() const;
    // The collider a contact's compound child index names.
    Collider* OwnerOfPart(int index) const;
    GameObject* gameObject() const;
};

}  // namespace runtime
