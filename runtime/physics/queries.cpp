// Gravity, layer names and ray casts.
#include "platform/engine/physics/queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "runtime/physics/convert.h"
#include "runtime/physics/physics_world.h"

namespace {
// Held outside the world so that gravity can be read and set while no world exists.
Vector3 g_gravity{0.0f, -9.81f, 0.0f};
bool g_hitTriggers = true;

// Built on first use, so the table is ready whenever it is first asked for. Slots not named here,
// such as 3 and 7, start out empty.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

// Bullet needs a finite segment; nothing in a city is further than this, metres.
constexpr float kLongestRay = 100000.0f;

struct Hit {
    float fraction;
    Collider* collider;
    btVector3 normal;
};

// Ray results filtered by layer and by whether triggers count.
class Filtered : public btCollisionWorld::RayResultCallback {
public:
    Filtered(int mask, bool all) : mask_(mask), all_(all) {}
    std::vector<Hit> hits;

    // Replaces Bullet's own group and mask test. Layers cannot be decided yet, because a record
    // may hold several colliders and the one struck is known only in addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* record = static_cast<runtime::BodyRecord*>(object->getUserPointer());
        if (record == nullptr) return false;
        return g_hitTriggers || record->kind != runtime::BodyRecord::Kind::Trigger;
    }
    // The returned fraction tells Bullet how far along the ray to go on looking. A rejected hit
    // returns the current limit unchanged, so a collider on an unwanted layer does not hide what
    // lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        auto* record = static_cast<runtime::BodyRecord*>(result.m_collisionObject->getUserPointer());
        // A compound names its child in the triangle index.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = record ? record->OwnerOfPart(part) : nullptr;
        // One mask bit per layer: a collider on layer 8 passes only if the mask contains 256. The
        // & 31 keeps the shift within the width of an int.
        if (collider == nullptr || (mask_ & (1 << (collider->gameObject().layer & 31))) == 0) return m_closestHitFraction;
        if (!all_ && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // A normal given in the object's own frame is only rotated into the world; as a direction
        // it takes no translation.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Collecting every hit leaves m_closestHitFraction alone, so the ray is never shortened
        // and farther hits still arrive.
        if (all_) {
            hits.push_back({result.m_hitFraction, collider, normal});
            m_collisionObject = result.m_collisionObject;
            return m_closestHitFraction;
        }
        // Nearest only: each closer hit replaces the one before, so the list never holds more than
        // one.
        hits.assign(1, {result.m_hitFraction, collider, normal});
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        return result.m_hitFraction;
    }

private:
    int mask_;
    bool all_;
};

std::vector<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool all) {
    auto world = runtime::PhysicsWorld::Current(false);
    btDiscreteDynamicsWorld* bullet = world ? world->bullet() : nullptr;
    const float length = direction.magnitude();
    // Without a world, a direction or a positive distance there is nothing to hit. The negated
    // comparison also turns away a NaN distance.
    if (bullet == nullptr || length <= 0.0f || !(maxDistance > 0.0f)) return {};
    const Vector3 unit = direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = runtime::ToBt(origin);
    const btVector3 to = runtime::ToBt(origin + unit * reach);
    Filtered callback(layerMask, all);
    // The default sub-simplex cast loses centimetres against large boxes (a city's ground).
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet->rayTest(from, to, callback);
    std::vector<RaycastHit> out;
    for (const auto& hit : callback.hits) {
        RaycastHit h;
        // Fractions are of the clamped segment, so they scale by reach and not by maxDistance:
        // asked for 250000, the ray runs 100000, and a fraction of 0.25 means 25000.
        h.distance = hit.fraction * reach;
        h.point = origin + unit * h.distance;
        h.normal = runtime::FromBt(hit.normal.normalized());
        h.collider = hit.collider->SelfAs<Collider>();
        out.push_back(h);
    }
    // Bullet reports hits in no promised order; callers get them nearest first.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}
}  // namespace

Ref<Rigidbody> RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : Ref<Rigidbody>();
}

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

int LayerMask::NameToLayer(const std::string& name) {
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i) {
        // An empty name finds nothing instead of matching the first unnamed slot. If two layers
        // share a name, the lower number wins.
        if (!name.empty() && names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<size_t>(layer)] : std::string();
}

// Unknown names are skipped without notice. With the starting names, Default and Water give 1 | 16
// = 17.
int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const auto& name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) LayerNames()[static_cast<size_t>(layer)] = name;
}

Vector3 Physics::gravity() { return g_gravity; }

void Physics::set_gravity(Vector3 value) {
    g_gravity = value;
    // Does not create a world just to set its gravity; the stored value remains for later.
    if (auto world = runtime::PhysicsWorld::Current(false)) world->SetGravity(value);
}

bool Physics::queriesHitTriggers() { return g_hitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { g_hitTriggers = value; }

// On a miss, hit keeps whatever the caller had in it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = Cast(origin, direction, maxDistance, layerMask, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    return !Cast(origin, direction, maxDistance, layerMask, false).empty();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    return Cast(origin, direction, maxDistance, layerMask, true);
}
