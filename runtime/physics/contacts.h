#pragma once
// Which pairs touch after each step, and the enter / stay / exit reports that follow from
// the change, queued until the engine's contact phase delivers them.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/physics.h"

namespace runtime {

class Engine;
struct BodyRecord;

class ContactTracker {
public:
    // Reads the narrow phase's manifolds (their objects carry BodyRecord user pointers).
    void Collect(btDispatcher& dispatcher);
    // A record left the world: its pairs end without an exit report.
    void Forget(unsigned long long recordId);
    // Delivers the queued reports, triggers first, inside the dispatch boundary.
    void Dispatch(Engine& engine);
    void Clear();
    size_t touchingPairs() const { return current_.size(); }

private:
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
        Vector3 velocity;      // now
        Vector3 velocityBefore;  // before the step
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
        std::vector<ContactPoint> contactsOnA;  // normals toward a
        Vector3 impulseOnA;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };
    using Key = std::pair<unsigned long long, unsigned long long>;

    static void Deliver(Engine& engine, const Event& event, bool triggers);
    static Collision ViewOf(const Pair& pair, bool fromA, bool entering);

    std::map<Key, Pair> current_;
    std::vector<Event> queued_;
};

}  // namespace runtime
