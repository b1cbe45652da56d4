/*
 * Turns Bullet's contact manifolds into enter, stay and exit reports for the game's components.
 * Collect gathers the pairs touching now, compares them with the pairs of the previous call in
 * `current_`, and queues one event per difference or continued touch. Dispatch later empties that
 * queue, and Deliver tells both sides of each event. Pairs are keyed by record id and hold
 * references to colliders and bodies, so an object that dies between collecting and reporting can
 * be noticed.
 */
#include "runtime/physics/contacts.h"

#include "runtime/core/engine.h"
#include "runtime/physics/body_record.h"
#include "runtime/physics/convert.h"

namespace runtime {

namespace {
// Bullet keeps points until they drift 2 cm apart; a pair touches only while a point is
// within this, metres.
constexpr float kTouching = 0.005f;

// Scenery and triggers count as standing still, even a trigger carried by a moving body.
Vector3 VelocityOf(const BodyRecord& record) {
    if (const btRigidBody* rigid = record.rigid(); rigid != nullptr && record.isBody()) {
        return FromBt(rigid->getLinearVelocity());
    }
    return {};
}

Ref<Collider> RefOf(Collider* collider) { return collider ? collider->SelfAs<Collider>() : Ref<Collider>(); }
Ref<Rigidbody> RefOf(Rigidbody* body) { return body ? body->SelfAs<Rigidbody>() : Ref<Rigidbody>(); }

// The objects that hear about one side: the collider's, and its body's when that differs.
void Targets(const Ref<Collider>& collider, const Ref<Rigidbody>& body, std::vector<std::shared_ptr<GameObject>>& out) {
    out.clear();
    if (auto* c = collider.get()) out.push_back(std::static_pointer_cast<GameObject>(c->gameObject().shared_from_this()));
    if (auto* b = body.get()) {
        GameObject* owner = &b->gameObject();
        if (out.empty() || out.front().get() != owner) {
            out.push_back(std::static_pointer_cast<GameObject>(owner->shared_from_this()));
        }
    }
}
}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    std::map<Key, Pair> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        auto* ra = static_cast<BodyRecord*>(manifold->getBody0()->getUserPointer());
        auto* rb = static_cast<BodyRecord*>(manifold->getBody1()->getUserPointer());
        // A null user pointer means the object has no record to report for. Pairs in which neither
        // side moves are dropped, so a fixed trigger does not report the scenery it overlaps.
        if (ra == nullptr || rb == nullptr || (!ra->moves() && !rb->moves())) continue;
        int first = -1;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // Distance is negative when the shapes overlap. A point at -0.001 touches; one at
            // 0.012 is still held by Bullet but does not. A manifold with no touching point is
            // treated as no contact.
            if (manifold->getContactPoint(p).getDistance() <= kTouching) {
                first = p;
                break;
            }
        }
        if (first < 0) continue;
        // Keys run low id first, so each pair has one entry whichever way Bullet holds it.
        const bool swap = ra->id > rb->id;
        BodyRecord* a = swap ? rb : ra;
        BodyRecord* b = swap ? ra : rb;
        const Key key{a->id, b->id};
        // Two records may share several manifolds. The first one fills in the sides, so its first
        // touching point decides which colliders are named; points and impulses of all of them add
        // up in the same pair.
        auto [it, fresh] = now.try_emplace(key);
        Pair& pair = it->second;
        const btManifoldPoint& head = manifold->getContactPoint(first);
        if (fresh) {
            // m_index0 belongs to Bullet's body 0 and m_index1 to body 1, so they change places
            // together with the records.
            const int partA = swap ? head.m_index1 : head.m_index0;
            const int partB = swap ? head.m_index0 : head.m_index1;
            // The body named is the record's own, or the one a trigger is carried by; plain
            // scenery has none. Both velocities are kept because ViewOf uses the one from before
            // the step for an enter and the later one otherwise.
            pair.a = Side{RefOf(a->OwnerOfPart(partA)), RefOf(a->isBody() ? a->body : a->follows), VelocityOf(*a),
                          a->preStepVelocity};
            pair.b = Side{RefOf(b->OwnerOfPart(partB)), RefOf(b->isBody() ? b->body : b->follows), VelocityOf(*b),
                          b->preStepVelocity};
            pair.trigger = a->kind == BodyRecord::Kind::Trigger || b->kind == BodyRecord::Kind::Trigger;
        }
        // Bullet's normal points out of body 1 toward body 0.
        const float toward = swap ? -1.0f : 1.0f;
        // After the sign change the normal points toward `a` in either case: unswapped, `a` is
        // body 0 already; swapped, `a` is body 1 and the normal is reversed.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouching) continue;
            ContactPoint contact;
            // Midway between the two surfaces, which are up to 5 mm apart or overlapping.
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = FromBt(point.m_normalWorldOnB) * toward;
            contact.separation = point.getDistance();
            contact.thisCollider = pair.a.collider;
            contact.otherCollider = pair.b.collider;
            pair.contactsOnA.push_back(contact);
            // The applied impulse is the part along the normal only; friction is not in this sum.
            pair.impulseOnA += contact.normal * point.getAppliedImpulse();
        }
    }
    // The map is sorted by ids, so events are queued in the same order for the same pairs,
    // whatever order Bullet lists its manifolds in. Enters and stays come first, then exits.
    for (auto& [key, pair] : now) {
        queued_.push_back(Event{current_.count(key) ? Phase::Stay : Phase::Enter, pair});
    }
    // An exit carries the pair as last seen touching, with the contacts and velocities of that
    // earlier step. Both loops need the old `current_`, so it is replaced only after them.
    for (auto& [key, pair] : current_) {
        if (!now.count(key)) queued_.push_back(Event{Phase::Exit, pair});
    }
    current_ = std::move(now);
}

// Forgotten pairs produce no exit, since the next Collect no longer finds them in `current_`.
// Events already queued are left alone.
void ContactTracker::Forget(unsigned long long recordId) {
    std::erase_if(current_, [&](const auto& entry) { return entry.first.first == recordId || entry.first.second == recordId; });
}

void ContactTracker::Clear() {
    current_.clear();
    queued_.clear();
}

// Shows a pair from one side. On entering, the speeds from before the step are used because the
// solver has by now removed most of the approach: for a body falling at -10 onto a floor the
// result is 0 - (-10) = 10, where the later speed could give about 0.
Collision ContactTracker::ViewOf(const Pair& pair, bool fromA, bool entering) {
    const Side& self = fromA ? pair.a : pair.b;
    const Side& other = fromA ? pair.b : pair.a;
    Collision collision;
    collision.relativeVelocity =
        entering ? other.velocityBefore - self.velocityBefore : other.velocity - self.velocity;
    collision.impulse = fromA ? pair.impulseOnA : -pair.impulseOnA;
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    // The other side is represented by its body's object if it has a body, so a collider on a
    // child object reports the parent that carries the body.
    if (auto* body = other.body.get()) collision.gameObject = body->gameObjectRef();
    else if (auto* collider = other.collider.get()) collision.gameObject = collider->gameObjectRef();
    collision.contacts = pair.contactsOnA;
    // Contacts are stored as seen by `a`; for `b` the normals and the two colliders are turned
    // round, matching the negated impulse above.
    if (!fromA) {
        for (auto& contact : collision.contacts) {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
    }
    return collision;
}

// Reports to `a` first, then to `b`. Handlers are game code and may destroy, disable or change
// anything, so the state is checked again before each object and each component.
void ContactTracker::Deliver(Engine& engine, const Event& event, bool triggers) {
    static constexpr const char* kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static constexpr const char* kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    const int phase = static_cast<int>(event.phase);
    std::vector<std::shared_ptr<GameObject>> targets;
    for (const bool fromA : {true, false}) {
        const Side& self = fromA ? event.pair.a : event.pair.b;
        const Side& other = fromA ? event.pair.b : event.pair.a;
        // A side destroyed or switched off by an earlier report hears nothing more.
        if (!other.collider || !self.collider) return;
        // `targets` holds shared pointers, which keep the objects in memory while their handlers
        // run, even if one destroys itself.
        Targets(self.collider, self.body, targets);
        std::optional<Collision> collision;
        // Built once per side and passed to each component of that side; trigger reports need only
        // the other collider.
        if (!triggers) collision = ViewOf(event.pair, fromA, event.phase == Phase::Enter);
        for (const auto& object : targets) {
            if (object->destroyed() || !object->activeInHierarchy()) continue;
            auto components = object->components();  // a report may add or remove components
            for (const auto& component : components) {
                if (component->destroyed()) continue;
                if (triggers) {
                    // Fetched anew for each component: if the previous handler destroyed the other
                    // collider, the rest of this event is dropped for both sides.
                    Collider* otherCollider = other.collider.get();
                    if (otherCollider == nullptr) return;
                    engine.Guard(component.get(), kTriggerNames[phase], [&] {
                        if (event.phase == Phase::Enter) component->OnTriggerEnter(*otherCollider);
                        else if (event.phase == Phase::Stay) component->OnTriggerStay(*otherCollider);
                        else component->OnTriggerExit(*otherCollider);
                    });
                } else {
                    engine.Guard(component.get(), kCollisionNames[phase], [&] {
                        if (event.phase == Phase::Enter) component->OnCollisionEnter(*collision);
                        else if (event.phase == Phase::Stay) component->OnCollisionStay(*collision);
                        else component->OnCollisionExit(*collision);
                    });
                }
            }
        }
    }
}

void ContactTracker::Dispatch(Engine& engine) {
    // The queue is taken out before any handler runs, so events queued meanwhile wait for the next
    // Dispatch and cannot disturb this loop. Two passes then report the triggers before the
    // collisions, each in queue order.
    auto events = std::exchange(queued_, {});
    for (const bool triggers : {true, false}) {
        for (const auto& event : events) {
            if (event.pair.trigger == triggers) Deliver(engine, event, triggers);
        }
    }
}

}  // namespace runtime
