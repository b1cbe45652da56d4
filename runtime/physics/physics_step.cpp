// The fixed step: game changes go into Bullet, Bullet steps, results come back out.
#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/physics/bullet_world.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/physics_access.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/shapes.h"

namespace runtime {

namespace {
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a == b; }
bool Same(const Collider::ShapePart& a, const Collider::ShapePart& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.size, b.size) && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis;
}
bool Same(const BodyRecord::PartKey& a, const BodyRecord::PartKey& b) {
    return a.owner == b.owner && Same(a.part, b.part) && Same(a.position, b.position) && Same(a.rotation, b.rotation) &&
           Same(a.scale, b.scale);
}

// exp(-drag·t) expressed as Bullet's velocity × (1 - damping)^t.
float Damping(float drag) { return drag <= 0.0f ? 0.0f : std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f); }

// Kinematic bodies jump rather than travel when they move further than this in one step,
// metres, so placing a car at a spawn point does not fling what stands there.
constexpr float kTeleport = 5.0f;

btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.transform();
    const Quaternion rotation = t.rotation();
    return Pose(t.position() + rotation * body.centerOfMass, rotation);
}

// The parts that make up a body's shape, relative to the body's own transform: those of its
// solid colliders. `parts` is room to read each collider's parts into.
void KeysOf(Rigidbody& body, const std::vector<Collider*>& colliders, std::vector<BodyRecord::PartKey>& keys,
            std::vector<Collider::ShapePart>& parts) {
    keys.clear();
    const Transform& bodyTransform = body.transform();
    const Vector3 bodyScale = bodyTransform.localScale();
    for (Collider* collider : colliders) {
        if (collider->isTrigger) continue;
        const RelativePose pose = PoseWithin(collider->transform(), bodyTransform);
        parts.clear();
        collider->AppendParts(parts);
        for (const auto& part : parts) {
            keys.push_back({collider, part, pose.position, pose.rotation, Vector3::Scale(bodyScale, pose.scale), pose.scale});
        }
    }
}

// The engine's structure version, or 0 when stepped outside an engine (nothing is cached then).
unsigned long long StructureVersion() {
    const Engine* engine = Engine::TryCurrent();
    return engine ? engine->structureVersion() : 0;
}

void SetLinearFactors(btRigidBody& rigid, RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    rigid.setLinearFactor(btVector3(HasConstraint(c, C::FreezePositionX) ? 0 : 1, HasConstraint(c, C::FreezePositionY) ? 0 : 1,
                                    HasConstraint(c, C::FreezePositionZ) ? 0 : 1));
    rigid.setAngularFactor(btVector3(HasConstraint(c, C::FreezeRotationX) ? 0 : 1, HasConstraint(c, C::FreezeRotationY) ? 0 : 1,
                                     HasConstraint(c, C::FreezeRotationZ) ? 0 : 1));
}
}  // namespace

// ---------------------------------------------------------------------------------
// Building shapes.

void PhysicsWorld::GatherMembers(BodyRecord& record, bool always) {
    const unsigned long long structure = StructureVersion();
    if (!always && structure != 0 && structure == record.membersVersion) return;
    record.members = CollidersOf(*record.body);
    record.membersVersion = structure;
}

void PhysicsWorld::BuildBody(BodyRecord& record) {
    Rigidbody& body = *record.body;
    GatherMembers(record, true);
    KeysOf(body, record.members, record.built, parts_);
    record.lastCenterOfMass = body.centerOfMass;
    record.dirty = false;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.built.size()));
    std::vector<std::unique_ptr<btCollisionShape>> children;
    record.partOwners.clear();
    const Vector3 bodyScale = body.transform().localScale();
    float friction = 0.0f;
    float bounce = 0.0f;
    for (const auto& key : record.built) {
        auto shape = MakeShape(key.part, key.scale);
        // The centre lies in the collider's own scaled frame; the body's scale applies outside.
        const Vector3 within = key.position + key.rotation * Vector3::Scale(key.ownScale, key.part.center);
        const Vector3 offset = Vector3::Scale(bodyScale, within) - body.centerOfMass;
        compound->addChildShape(Pose(offset, key.rotation), shape.get());
        children.push_back(std::move(shape));
        record.partOwners.push_back(key.owner);
        friction += key.owner->friction;
        bounce += key.owner->bounciness;
    }
    const float parts = static_cast<float>(std::max<size_t>(1, record.built.size()));

    btRigidBody* rigid = record.rigid();
    if (rigid == nullptr) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound.get());
        info.m_startWorldTransform = BodyFrame(body);
        record.object = std::make_unique<btRigidBody>(info);
        rigid = record.rigid();
        rigid->setUserPointer(&record);
        record.lastMass = -1.0f;  // mass properties follow below
    } else {
        rigid->setCollisionShape(compound.get());
    }
    // The old shapes go only once Bullet no longer points at them.
    record.shape = std::move(compound);
    record.children = std::move(children);
    rigid->setFriction(record.built.empty() ? 0.6f : friction / parts);
    rigid->setRestitution(bounce / parts);
    record.lastMass = -1.0f;
}

void PhysicsWorld::BuildScenery(BodyRecord& record) {
    Collider& collider = *record.collider;
    const Transform& t = collider.transform();
    const Vector3 scale = t.lossyScale();
    const auto parts = collider.Parts();
    record.built.clear();
    for (const auto& part : parts) record.built.push_back({&collider, part, {}, {}, scale, scale});
    record.partOwners.assign(1, &collider);
    record.lastScale = scale;
    record.lastPosition = t.position();
    record.lastRotation = t.rotation();
    btTransform pose = Pose(record.lastPosition, record.lastRotation);
    record.children.clear();
    if (parts.size() == 1) {
        record.shape = MakeShape(parts.front(), scale);
        pose = Pose(t.TransformPoint(parts.front().center), record.lastRotation);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (const auto& part : parts) {
            auto shape = MakeShape(part, scale);
            compound->addChildShape(Pose(Vector3::Scale(scale, part.center), Quaternion::identity()), shape.get());
            record.children.push_back(std::move(shape));
        }
        record.partOwners.assign(parts.size(), &collider);
        record.shape = std::move(compound);
    }
    if (record.kind == BodyRecord::Kind::Trigger) {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setCollisionShape(record.shape.get());
        record.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         (record.follows ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                         : btCollisionObject::CF_STATIC_OBJECT));
        record.object->forceActivationState(record.follows ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, record.shape.get());
        info.m_friction = collider.friction;
        info.m_restitution = collider.bounciness;
        record.object = std::make_unique<btRigidBody>(info);
    }
    record.object->setWorldTransform(pose);
    record.object->setUserPointer(&record);
}

// ---------------------------------------------------------------------------------
// Before the step.

void PhysicsWorld::PushBody(BodyRecord& record, float dt) {
    Rigidbody& body = *record.body;
    btRigidBody& rigid = *record.rigid();
    auto& world = bullet_->world;

    const auto wanted = body.isKinematic ? BodyRecord::Kind::Kinematic : BodyRecord::Kind::Dynamic;
    bool reinsert = wanted != record.kind;
    if (!record.dirty) {
        GatherMembers(record, false);
        auto& keys = record.keys;
        KeysOf(body, record.members, keys, parts_);
        record.dirty = keys.size() != record.built.size() || !std::equal(keys.begin(), keys.end(), record.built.begin(),
                                                                         [](const auto& a, const auto& b) { return Same(a, b); });
    }
    if (!Same(body.centerOfMass, record.lastCenterOfMass)) record.dirty = true;
    if (record.dirty || reinsert) {
        record.kind = wanted;
        if (record.dirty) {
            Extract(record);
            BuildBody(record);
            // A collider that turned into a trigger leaves the shape for a body of its own.
            for (Collider* c : record.members) {
                if (c->isTrigger && PhysicsAccess::Record(*c) == nullptr) regroup_.push_back(c);
            }
        }
        record.lastMass = -1.0f;
    }

    // Mass, kind and the switches.
    const bool kinematic = record.kind == BodyRecord::Kind::Kinematic;
    // Bullet sorts bodies into static and moving as they enter the world, so any change
    // of mass or kind goes out of the world and back in.
    reinsert = record.lastMass != body.mass;
    if (reinsert) {
        Extract(record);
        const float mass = kinematic ? 0.0f : std::max(body.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            auto* compound = static_cast<btCompoundShape*>(record.shape.get());
            if (compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
            else inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);  // a half-metre ball
        }
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setCollisionFlags(flags);
        rigid.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        record.lastMass = body.mass;
        record.lastGravity = -1;
        record.lastConstraints = -1;
    }
    if (reinsert) {
        rigid.setWorldTransform(BodyFrame(body));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        Insert(record);
        record.lastPosition = body.transform().position();
        record.lastRotation = body.transform().rotation();
    }
    if (record.lastGravity != static_cast<int>(body.useGravity)) {
        rigid.setFlags(body.useGravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(body.useGravity && !kinematic ? world.getGravity() : btVector3(0, 0, 0));
        record.lastGravity = static_cast<int>(body.useGravity);
    }
    if (record.lastDrag != body.drag || record.lastAngularDrag != body.angularDrag) {
        rigid.setDamping(Damping(body.drag), Damping(body.angularDrag));
        record.lastDrag = body.drag;
        record.lastAngularDrag = body.angularDrag;
    }
    if (record.lastConstraints != static_cast<int>(body.constraints)) {
        SetLinearFactors(rigid, body.constraints);
        record.lastConstraints = static_cast<int>(body.constraints);
    }

    // Pose and motion.
    Transform& t = body.transform();
    bool& hasMove = PhysicsAccess::HasMove(body);
    bool& hasTurn = PhysicsAccess::HasTurn(body);
    const Vector3 position = hasMove ? PhysicsAccess::Move(body) : t.position();
    const Quaternion rotation = hasTurn ? PhysicsAccess::Turn(body) : t.rotation();
    const bool moved = hasMove || hasTurn || !Same(t.position(), record.lastPosition) || !Same(t.rotation(), record.lastRotation);
    if (kinematic) {
        const btTransform target = Pose(position + rotation * body.centerOfMass, rotation);
        const bool jump = (target.getOrigin() - rigid.getWorldTransform().getOrigin()).length() > kTeleport;
        rigid.setWorldTransform(target);
        // Bullet derives a kinematic body's velocity from where it was to where it is.
        if (jump) rigid.setInterpolationWorldTransform(target);
    } else if (moved) {
        // Active bodies' boxes are brought up to date by the step itself.
        rigid.setWorldTransform(Pose(position + rotation * body.centerOfMass, rotation));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        rigid.activate(true);
    }
    if (!kinematic) {
        if (!Same(body.velocity, record.lastVelocity)) {
            rigid.setLinearVelocity(ToBt(body.velocity));
            rigid.activate(true);
        }
        if (!Same(body.angularVelocity, record.lastAngularVelocity)) {
            rigid.setAngularVelocity(ToBt(body.angularVelocity));
            rigid.activate(true);
        }
        Vector3& force = PhysicsAccess::PendingForce(body);
        Vector3& torque = PhysicsAccess::PendingTorque(body);
        if (!Same(force, Vector3::zero()) || !Same(torque, Vector3::zero())) {
            rigid.applyCentralForce(ToBt(force));
            rigid.applyTorque(ToBt(torque));
            rigid.activate(true);
        }
    }
    PhysicsAccess::PendingForce(body) = Vector3::zero();
    PhysicsAccess::PendingTorque(body) = Vector3::zero();
    record.preStepVelocity = FromBt(rigid.getLinearVelocity());
    (void)dt;
}

void PhysicsWorld::PushScenery(BodyRecord& record, unsigned long long structure) {
    Collider& collider = *record.collider;
    const bool switched = collider.isTrigger != (record.kind == BodyRecord::Kind::Trigger);
    // Most scenery never moves: while neither it nor a parent did, its pose is as pushed.
    if (!switched && !record.dirty && record.stamp.Stands(structure)) return;
    const Transform& t = collider.transform();
    if (!switched && !record.dirty) {
        const bool changed = record.stamp.Changed(t, nullptr, structure);
        // Still scenery's transforms are watched, so that later steps can pass it over
        // without a visit while none of them moves.
        if (record.follows == nullptr) record.stamp.Watch();
        if (!changed) return;
    }
    if (switched) {
        if (record.follows != nullptr) {
            regroup_.push_back(&collider);  // becomes part of its body's shape
            return;
        }
        Extract(record);
        record.kind = collider.isTrigger ? BodyRecord::Kind::Trigger : BodyRecord::Kind::Static;
        BuildScenery(record);
        Insert(record);
        return;
    }
    if (record.dirty) {
        record.dirty = false;
        const auto parts = collider.Parts();
        const bool same = parts.size() == record.built.size() &&
                          std::equal(parts.begin(), parts.end(), record.built.begin(),
                                     [](const auto& part, const auto& key) { return Same(part, key.part); });
        if (!same) {
            Extract(record);
            BuildScenery(record);
            Insert(record);
            return;
        }
    }
    // A new scale (its own or a parent's) rebuilds the shape, even where the pose stayed.
    if (!Same(t.lossyScale(), record.lastScale)) {
        Extract(record);
        BuildScenery(record);
        Insert(record);
        return;
    }
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (Same(position, record.lastPosition) && Same(rotation, record.lastRotation)) return;
    record.lastPosition = position;
    record.lastRotation = rotation;
    auto& parts = parts_;
    parts.clear();
    collider.AppendParts(parts);
    const Vector3 at = parts.size() == 1 ? t.TransformPoint(parts.front().center) : position;
    record.object->setWorldTransform(Pose(at, rotation));
    record.object->setInterpolationWorldTransform(record.object->getWorldTransform());
    if (record.inWorld) bullet_->world.updateSingleAabb(record.object.get());
}

// ---------------------------------------------------------------------------------
// After the step.

void PhysicsWorld::PullBody(BodyRecord& record) {
    Rigidbody& body = *record.body;
    btRigidBody& rigid = *record.rigid();
    Transform& t = body.transform();
    if (record.kind == BodyRecord::Kind::Dynamic || PhysicsAccess::HasMove(body) || PhysicsAccess::HasTurn(body)) {
        const btTransform& pose = rigid.getWorldTransform();
        const Quaternion rotation = FromBt(pose.getRotation());
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * body.centerOfMass, rotation);
    }
    PhysicsAccess::HasMove(body) = false;
    PhysicsAccess::HasTurn(body) = false;
    // Read back what the transform holds, so the next step sees only the game's changes.
    record.lastPosition = t.position();
    record.lastRotation = t.rotation();
    body.velocity = record.lastVelocity = FromBt(rigid.getLinearVelocity());
    body.angularVelocity = record.lastAngularVelocity = FromBt(rigid.getAngularVelocity());
}

void PhysicsWorld::Step(float dt) {
    if (!bullet_ || dt <= 0.0f) return;
    const unsigned long long structure = StructureVersion();
    // While the structure stands and no watched transform moved, still scenery stamped since
    // the structure last changed stands where it was pushed.
    const unsigned long long moves = EngineAccess::WatchedMoves();
    const bool stillStands = structure != 0 && structure == sceneryStructure_ && moves == sceneryMoves_;
    for (auto& record : records_) {
        if (record->isBody()) {
            PushBody(*record, dt);
        } else if (!stillStands || record->follows != nullptr || record->dirty || !record->stamp.Current(structure) ||
                   record->collider->isTrigger != (record->kind == BodyRecord::Kind::Trigger)) {
            PushScenery(*record, structure);
        }
    }
    sceneryStructure_ = structure;
    sceneryMoves_ = moves;
    // Colliders whose trigger switch moved them between a body's shape and their own.
    for (Collider* collider : std::exchange(regroup_, {})) {
        RemoveCollider(*collider);
        AddCollider(*collider);
    }
    for (auto& record : records_) {
        if (record->isBody() && record->dirty) PushBody(*record, dt);
    }
    // One step of exactly the fixed time: Bullet's own sub-stepping would drop time at 50 Hz.
    bullet_->world.stepSimulation(dt, 0, dt);
    for (auto& record : records_) {
        if (record->isBody()) PullBody(*record);
    }
    contacts_.Collect(bullet_->dispatcher);
}

void PhysicsWorld::DispatchContacts(Engine& engine) { contacts_.Dispatch(engine); }

}  // namespace runtime
