/*
 * Keeps a record for a body, and one for a collider that is scenery or a trigger, and moves their
 * Bullet objects in and out of the simulation. For makes a world on request and joins it to the
 * engine's step, contact and scene-change services. Solid colliders beneath a body are joined to
 * it instead, and its dirty flag makes the step rebuild the compound shape. Components and records
 * refer to each other by raw pointer, so both sides must be kept in step.
 */
#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/physics/bullet_world.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/physics_access.h"
#include "runtime/physics/shapes.h"

namespace runtime {

namespace {
// One world per engine; the engine's frame services own it, this only finds it.
std::map<const Engine*, std::weak_ptr<PhysicsWorld>>& Worlds() {
    // An expired entry locks to null, so For makes a new world even when an engine reuses an old
    // address.
    static std::map<const Engine*, std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Records.

int BodyRecord::group() const {
    switch (kind) {
        case Kind::Dynamic: return kDynamicGroup;
        case Kind::Kinematic: return kKinematicGroup;
        case Kind::Trigger: return kTriggerGroup;
        case Kind::Static: default: return kStaticGroup;
    }
}

// Bullet's default filter wants both sides to accept each other. Kinematic against Static fails,
// since neither mask holds the other's group, while Trigger against Static passes because both do.
int BodyRecord::mask() const {
    switch (kind) {
        case Kind::Dynamic: return kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup;
        case Kind::Trigger: return kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup;
        case Kind::Kinematic:
        case Kind::Static:
        default: return kDynamicGroup | kTriggerGroup;
    }
}

// An index outside the list, such as -1, falls back to the first owner, or with no owners to the
// record's own collider. The result can be null, as RemoveCollider blanks entries.
Collider* BodyRecord::OwnerOfPart(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < partOwners.size()) return partOwners[static_cast<size_t>(index)];
    return partOwners.empty() ? collider : partOwners.front();
}

GameObject* BodyRecord::gameObject() const {
    if (body != nullptr) return &body->gameObject();
    if (collider != nullptr) return &collider->gameObject();
    return nullptr;
}

// ---------------------------------------------------------------------------------
// The world and the engine.

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    // Components still pointing here (objects never destroyed through the engine) forget.
    for (auto& record : records_) {
        if (record->body) PhysicsAccess::Record(*record->body) = nullptr;
        if (record->collider) PhysicsAccess::Record(*record->collider) = nullptr;
        for (Collider* part : record->partOwners) {
            if (part && PhysicsAccess::Joined(*part) == record->body) PhysicsAccess::Joined(*part) = nullptr;
        }
        // Bullet holds plain pointers to the objects, so they leave it before the records that own
        // them are cleared.
        if (bullet_ && record->inWorld) Extract(*record);
    }
    records_.clear();
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::For(Engine& engine, bool create) {
    auto& slot = Worlds()[&engine];
    if (auto existing = slot.lock()) return existing;
    if (!create) return nullptr;
    auto world = std::make_shared<PhysicsWorld>();
    slot = world;
    auto& services = engine.services();
    // The three callbacks hold the shared pointer and so keep the world alive; the weak map entry
    // alone would let it expire.
    services.physicsStep.Join("physics world", [world](float dt) { world->Step(dt); });
    services.contacts.Join("contact callbacks", [world, &engine] { world->DispatchContacts(engine); });
    services.sceneChanged.Join("physics world", [world](const std::vector<std::shared_ptr<GameObject>>&) { world->SceneChanged(); });
    return world;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Current(bool create) {
    Engine* engine = Engine::TryCurrent();
    return engine ? For(*engine, create) : nullptr;
}

PhysicsWorld::Bullet& PhysicsWorld::EnsureBullet() {
    if (!bullet_) {
        bullet_ = std::make_unique<Bullet>();
        // SetGravity does nothing while there is no Bullet world, so the current value is read as
        // one is made.
        bullet_->world.setGravity(ToBt(Physics::gravity()));
    }
    return *bullet_;
}

btDiscreteDynamicsWorld* PhysicsWorld::bullet() const { return bullet_ ? &bullet_->world : nullptr; }

BodyRecord* PhysicsWorld::RecordOf(const btCollisionObject* object) const {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (bullet_) bullet_->world.setGravity(ToBt(gravity));
}

BodyRecord& PhysicsWorld::NewRecord(BodyRecord::Kind kind) {
    auto record = std::make_unique<BodyRecord>();
    // Contact tracking forgets a record by this id, which counts up and is not reused. The
    // unique_ptr keeps the record's address fixed while records_ grows.
    record->id = nextId_++;
    record->kind = kind;
    records_.push_back(std::move(record));
    return *records_.back();
}

// Group and mask are read from the kind on entry, so a record whose kind changes has to be
// extracted and inserted again. A second call adds nothing.
void PhysicsWorld::Insert(BodyRecord& record) {
    auto& bullet = EnsureBullet();
    if (record.inWorld || !record.object) return;
    if (btRigidBody* rigid = record.rigid()) bullet.world.addRigidBody(rigid, record.group(), record.mask());
    else bullet.world.addCollisionObject(record.object.get(), record.group(), record.mask());
    for (auto& action : record.actions) bullet.world.addAction(action.get());
    record.inWorld = true;
}

void PhysicsWorld::Extract(BodyRecord& record) {
    if (!record.inWorld || !bullet_) return;
    for (auto& action : record.actions) bullet_->world.removeAction(action.get());
    if (btRigidBody* rigid = record.rigid()) bullet_->world.removeRigidBody(rigid);
    else bullet_->world.removeCollisionObject(record.object.get());
    record.inWorld = false;
}

// Callers null the component's pointer first, as this leaves it alone. The record leaves Bullet
// before its actions and object are destroyed, and its id is read before the erase.
void PhysicsWorld::Free(BodyRecord* record) {
    if (record == nullptr) return;
    Extract(*record);
    record->actions.clear();
    contacts_.Forget(record->id);
    std::erase_if(records_, [&](const auto& entry) { return entry.get() == record; });
}

void PhysicsWorld::AddAction(BodyRecord& record, std::shared_ptr<btActionInterface> action) {
    if (record.inWorld && bullet_) bullet_->world.addAction(action.get());
    record.actions.push_back(std::move(action));
}

void PhysicsWorld::RemoveAction(BodyRecord& record, const btActionInterface* action) {
    for (auto it = record.actions.begin(); it != record.actions.end(); ++it) {
        if (it->get() != action) continue;
        // Bullet lets go first, because erasing may drop the last reference.
        if (record.inWorld && bullet_) bullet_->world.removeAction(it->get());
        record.actions.erase(it);
        return;
    }
}

void PhysicsWorld::SceneChanged() {
    // The old scene's bodies left as its objects were destroyed; what remains moves into
    // a fresh world, so nothing of the old broadphase or its pair cache lingers.
    for (auto& record : records_) Extract(*record);
    // Extract has cleared inWorld on the records, without which the Inserts below would skip them.
    // The first Insert makes the new world through EnsureBullet.
    bullet_.reset();
    if (records_.empty()) {
        contacts_.Clear();
        return;
    }
    for (auto& record : records_) Insert(*record);
}

// ---------------------------------------------------------------------------------
// Registration.

std::vector<Collider*> PhysicsWorld::CollidersOf(Rigidbody& body) const {
    std::vector<Collider*> out;
    for (const auto& collider : body.GetComponentsInChildren<Collider>()) {
        Collider* c = collider.get();
        if (c == nullptr || !PhysicsAccess::Live(*c)) continue;
        // The search down from a body also reaches colliders under a nested body. The search up
        // yields a single body, so a collider is not counted for both.
        if (c->GetComponentInParent<Rigidbody>().get() == &body) out.push_back(c);
    }
    return out;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (PhysicsAccess::Record(body) != nullptr) return;
    auto& record = NewRecord(body.isKinematic ? BodyRecord::Kind::Kinematic : BodyRecord::Kind::Dynamic);
    record.body = &body;
    // Set before the loop, since AddCollider looks up this pointer to decide whether a collider
    // may join.
    PhysicsAccess::Record(body) = &record;
    // Colliders that stood as scenery (the body was added after them) join it now.
    for (Collider* collider : CollidersOf(body)) {
        if (BodyRecord* own = PhysicsAccess::Record(*collider)) {
            PhysicsAccess::Record(*collider) = nullptr;
            Free(own);
        }
        AddCollider(*collider);
    }
    // Gathers the members afresh and clears the dirty flag that AddCollider raised, so the body
    // enters the world with its full shape.
    BuildBody(record);
    Insert(record);
}

void PhysicsWorld::RemoveBody(Rigidbody& body, bool keepCollidersAsScenery) {
    BodyRecord* record = PhysicsAccess::Record(body);
    if (record == nullptr) return;
    PhysicsAccess::Record(body) = nullptr;
    // Filled before Free, which destroys partOwners with the record. Triggers that follow the body
    // are found through their own records, as they are not in its shape.
    std::vector<Collider*> members;
    for (auto& entry : records_) {
        if (entry->follows == &body) members.push_back(entry->collider);
    }
    for (Collider* part : record->partOwners) members.push_back(part);
    Free(record);
    for (Collider* collider : members) {
        if (collider == nullptr) continue;
        if (BodyRecord* own = PhysicsAccess::Record(*collider)) {
            PhysicsAccess::Record(*collider) = nullptr;
            Free(own);
        }
        PhysicsAccess::Joined(*collider) = nullptr;
    }
    if (!keepCollidersAsScenery) return;
    for (Collider* collider : members) {
        if (collider == nullptr || !PhysicsAccess::Live(*collider)) continue;
        auto& scenery = NewRecord(collider->isTrigger ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Static);
        scenery.collider = collider;
        PhysicsAccess::Record(*collider) = &scenery;
        BuildScenery(scenery);
        Insert(scenery);
    }
}

// Either pointer being set means the collider is already registered, so Step removes it before
// adding it again to regroup it. A solid one under a registered body just marks that body dirty,
// and the next step rebuilds the compound.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (PhysicsAccess::Record(collider) != nullptr || PhysicsAccess::Joined(collider) != nullptr) return;
    Rigidbody* body = collider.GetComponentInParent<Rigidbody>().get();
    if (body != nullptr && !collider.isTrigger) {
        // Part of the body's shape; a body not yet enabled gathers it when it is.
        if (BodyRecord* owner = PhysicsAccess::Record(*body)) {
            PhysicsAccess::Joined(collider) = body;
            owner->dirty = true;
        }
        return;
    }
    // A trigger whose body has no record yet waits until AddBody reaches it through CollidersOf.
    if (body != nullptr && PhysicsAccess::Record(*body) == nullptr) return;
    auto& record = NewRecord(collider.isTrigger ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Static);
    record.collider = &collider;
    record.follows = body;
    if (body) PhysicsAccess::Joined(collider) = body;
    PhysicsAccess::Record(collider) = &record;
    BuildScenery(record);
    // Game code often sizes a collider right after adding it: look again at the next step.
    record.dirty = true;
    Insert(record);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (BodyRecord* own = PhysicsAccess::Record(collider)) {
        PhysicsAccess::Record(collider) = nullptr;
        Free(own);
    }
    // A trigger that follows a body passes through both branches, having a record and a joined
    // body.
    if (Rigidbody* body = PhysicsAccess::Joined(collider)) {
        if (BodyRecord* owner = PhysicsAccess::Record(*body)) {
            owner->dirty = true;
            // The shape must not point at a collider that may be freed before the step.
            std::replace(owner->partOwners.begin(), owner->partOwners.end(), &collider, static_cast<Collider*>(nullptr));
        }
        PhysicsAccess::Joined(collider) = nullptr;
    }
}

}  // namespace runtime
