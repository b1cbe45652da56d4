#pragma once
// The engine's 3D physics: one Bullet dynamics world for the live scene, made when the
// first body or collider appears, stepped once per fixed step, rebuilt for each new
// scene with the bodies that are still there (survivors and the new scene's own).
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/physics/body_record.h"
#include "runtime/physics/contacts.h"

namespace runtime {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of `engine`; with `create`, made on first use and joined to its
    // physicsStep, contacts and sceneChanged services, which own it from then on.
    static std::shared_ptr<PhysicsWorld> For(Engine& engine, bool create);
    // The current engine's, or null.
    static std::shared_ptr<PhysicsWorld> Current(bool create = false);

    // ---- registration, from the components' OnEnable / OnDisable
    void AddBody(Rigidbody& body);
    // `colliders` become scenery again when the body goes but they stay (its component
    // alone was destroyed).
    void RemoveBody(Rigidbody& body, bool keepCollidersAsScenery);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

    // ---- the fixed step
    void Step(float dt);
    void DispatchContacts(Engine& engine);
    void SceneChanged();

    // ---- queries and the vehicle
    btDiscreteDynamicsWorld* bullet() const;
    BodyRecord* RecordOf(const btCollisionObject* object) const;
    void AddAction(BodyRecord& record, std::shared_ptr<btActionInterface> action);
    void RemoveAction(BodyRecord& record, const btActionInterface* action);
    void SetGravity(Vector3 gravity);
    size_t recordCount() const { return records_.size(); }
    const ContactTracker& contacts() const { return contacts_; }

private:
    struct Bullet;
    Bullet& EnsureBullet();
    BodyRecord& NewRecord(BodyRecord::Kind kind);
    void Insert(BodyRecord& record);
    void Extract(BodyRecord& record);
    void Free(BodyRecord* record);
    void BuildBody(BodyRecord& record);
    void BuildScenery(BodyRecord& record);
    void PushBody(BodyRecord& record, float dt);
    void PushScenery(BodyRecord& record, unsigned long long structure);
    void PullBody(BodyRecord& record);
    std::vector<Collider*> CollidersOf(Rigidbody& body) const;
    // The body's colliders into its record, unless the scene's structure is as it was then.
    void GatherMembers(BodyRecord& record, bool always);

    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<BodyRecord>> records_;
    ContactTracker contacts_;
    std::vector<Collider*> regroup_;
    std::vector<Collider::ShapePart> parts_;  // room for one collider's parts at a time
    // The structure version and watched-move count when every still piece of scenery was
    // last looked at: while both stand, none of them moved.
    unsigned long long sceneryStructure_ = 0;
    unsigned long long sceneryMoves_ = 0;
    unsigned long long nextId_ = 1;
};

}  // namespace runtime
