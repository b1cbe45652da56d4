// Putting cars on the road: where a new car may appear, and the car itself (a kinematic
// body with box colliders, drawn as body, cabin and four wheels).
#include <algorithm>
#include <cmath>

#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "runtime/traffic/traffic_state.h"

namespace runtime {

namespace {
float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
constexpr float kClearance = 0.3f;    // m from the road to the underside of a body
constexpr float kWheelRadius = 0.32f;
constexpr float kCarSpacing = 6.0f;   // m between a new car and any car on any lane
}  // namespace

int TrafficState::NextOf(int lane) {
    if (lane < 0 || static_cast<size_t>(lane) >= owner.lanes.size()) return -1;
    std::vector<int> usable;
    for (int next : owner.lanes[static_cast<size_t>(lane)].next) {
        if (next >= 0 && static_cast<size_t>(next) < shapes.size() && shapes[static_cast<size_t>(next)].valid()) {
            usable.push_back(next);
        }
    }
    if (usable.empty()) return -1;
    return usable[static_cast<size_t>(Random::Range(0, static_cast<int>(usable.size())))];
}

void TrafficState::Fill() {
    const int wanted = std::max(0, owner.carCount);
    if (static_cast<int>(cars.size()) >= wanted) {
        filled = true;
        return;
    }
    // The road starts full; afterwards a few tries a step keep it so without bursts.
    const int tries = filled ? 3 : wanted * 6;
    for (int i = 0; i < tries && static_cast<int>(cars.size()) < wanted; ++i) {
        // Removals this step moved the cars' indexes, and each new car is in the next one's way.
        SortByLane();
        SpawnRandom();
    }
    filled = true;
}

bool TrafficState::SpawnRandom() {
    const Vector3 centre = owner.transform().position();
    const float inner = std::max(0.0f, owner.minSpawnDistance);
    const float outer = std::max(inner, owner.spawnRadius);
    struct Stretch {
        int lane;
        float from, to;
    };
    std::vector<Stretch> stretches;
    float total = 0.0f;
    for (size_t l = 0; l < shapes.size(); ++l) {
        if (!shapes[l].valid() || !owner.lanes[l].spawns) continue;
        for (auto [from, to] : shapes[l].Within(centre, inner, outer)) {
            stretches.push_back({static_cast<int>(l), from, to});
            total += to - from;
        }
    }
    if (total <= 0.0f) return false;
    float pick = Random::Range(0.0f, total);
    const Stretch* chosen = &stretches.back();
    for (const auto& stretch : stretches) {
        if (pick <= stretch.to - stretch.from) {
            chosen = &stretch;
            break;
        }
        pick -= stretch.to - stretch.from;
    }
    const int lane = chosen->lane;
    const size_t li = static_cast<size_t>(lane);
    const float distance = std::min(chosen->from + pick, chosen->to);

    // The kind, drawn by weight.
    const auto& kinds = Kinds();
    float weights = 0.0f;
    for (const auto& k : kinds) weights += std::max(0.0f, k.weight);
    int kind = 0;
    if (weights > 0.0f) {
        float w = Random::Range(0.0f, weights);
        for (size_t k = 0; k < kinds.size(); ++k) {
            kind = static_cast<int>(k);
            if (w <= std::max(0.0f, kinds[k].weight)) break;
            w -= std::max(0.0f, kinds[k].weight);
        }
    }
    const float halfLength = kinds[static_cast<size_t>(kind)].bodySize.z * 0.5f;
    if (distance < halfLength || distance > shapes[li].length() - halfLength) return false;

    const Vector3 at = shapes[li].PointAt(distance);
    for (const auto& entry : cars) {
        const TrafficCar& other = *entry.car;
        if (other.lane == lane && std::abs(other.distance - distance) < std::max(owner.spawnGap, halfLength + other.halfLength)) {
            return false;
        }
        if (FlatDistance(entry.object->transform().position(), at) < kCarSpacing) return false;
    }
    for (const auto& place : owner.keepClear) {
        if (place && FlatDistance(place->transform().position(), at) < owner.keepClearRadius) return false;
    }
    if (player.present) {
        if (FlatDistance(player.position, at) < owner.playerClearRadius) return false;
        // Ahead of the player on a lane it stands on, counted the way it faces.
        if (player.on[li]) {
            const float facing = Vector3::Dot(player.forward, player.along[li].direction) >= 0.0f ? 1.0f : -1.0f;
            const float ahead = (distance - player.along[li].along) * facing;
            if (ahead >= 0.0f && ahead <= owner.playerClearAhead) return false;
        }
        // And straight ahead of it, where its lane carries on into another.
        const Vector3 offset(at.x - player.position.x, 0.0f, at.z - player.position.z);
        const float along = Vector3::Dot(offset, player.forward);
        const float across = std::abs(offset.x * player.forward.z - offset.z * player.forward.x);
        if (along >= 0.0f && along <= owner.playerClearAhead &&
            across <= owner.lanes[li].width * 0.5f + player.halfWidth) {
            return false;
        }
    }

    // Start no faster than it could stop for what is ahead.
    const TrafficLane& data = owner.lanes[li];
    const float cruise = std::max(0.0f, data.speedLimit * kinds[static_cast<size_t>(kind)].speedFactor);
    const int next = NextOf(lane);
    float room = 1e9f;
    for (const auto& ahead : Ahead(lane, distance, halfLength, cruise, next, nullptr)) {
        room = std::min(room, ahead.gap - ahead.standGap);
    }
    if (room < 0.0f) return false;
    const float speed = std::min(cruise, std::sqrt(2.0f * std::max(owner.comfortBraking, 0.1f) * room));
    auto car = Spawn(lane, distance, kind, speed);
    if (car) car->nextLane = next;
    return static_cast<bool>(car);
}

std::shared_ptr<Material> TrafficState::PaintOf(int kind) {
    const auto& kinds = Kinds();
    if (paints.size() < kinds.size()) paints.resize(kinds.size());
    auto& paint = paints[static_cast<size_t>(kind)];
    if (!paint) {
        paint = std::make_shared<Material>();
        paint->name = "TrafficPaint" + std::to_string(kind);
        paint->gloss = 0.6f;
    }
    paint->color = kinds[static_cast<size_t>(kind)].paint;
    return paint;
}

Ref<TrafficCar> TrafficState::Spawn(int lane, float distance, int kind, float speed) {
    if (lane < 0 || static_cast<size_t>(lane) >= shapes.size() || !shapes[static_cast<size_t>(lane)].valid()) return {};
    const auto& kinds = Kinds();
    if (kinds.empty()) return {};
    kind = std::clamp(kind, 0, static_cast<int>(kinds.size()) - 1);
    const TrafficCarKind& look = kinds[static_cast<size_t>(kind)];
    if (!box) {
        box = std::make_shared<Mesh>();
        box->name = "Box";
        box->primitive = "box";
        wheel = std::make_shared<Mesh>();
        wheel->name = "Wheel";
        wheel->primitive = "wheel";
        glass = std::make_shared<Material>();
        glass->name = "TrafficGlass";
        glass->color = Color(0.16f, 0.2f, 0.26f, 1.0f);
        tyre = std::make_shared<Material>();
        tyre->name = "TrafficTyre";
        tyre->color = Color(0.08f, 0.08f, 0.08f, 1.0f);
    }
    const Vector3 body = Vector3::Max(look.bodySize, Vector3(0.5f, 0.2f, 1.0f));
    const Vector3 cabin = Vector3::Max(look.cabinSize, Vector3(0.1f, 0.05f, 0.1f));

    // Built switched off, so the body enters the world kinematic and already in place.
    auto root = GameObject::Create("TrafficCar");
    root->SetActive(false);
    Vector3 direction;
    const float along = std::clamp(distance, 0.0f, shapes[static_cast<size_t>(lane)].length());
    const Vector3 at = shapes[static_cast<size_t>(lane)].PointAt(along, &direction);
    root->transform().SetPositionAndRotation(at, Quaternion::LookRotation(direction));
    auto part = [&](const char* name, Vector3 position, Vector3 scale, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, Vector3 euler = Vector3::zero()) {
        auto child = GameObject::Create(name);
        child->transform().SetParent(&root->transform(), false);
        child->transform().set_localPosition(position);
        child->transform().set_localEulerAngles(euler);
        child->transform().set_localScale(scale);
        child->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        child->AddComponent<MeshRenderer>()->materials = {std::move(material)};
        return child;
    };
    auto shell = part("Body", {0.0f, kClearance + body.y * 0.5f, 0.0f}, body, look.bodyMesh ? look.bodyMesh : box, PaintOf(kind));
    auto cabinBox = part("Cabin", {0.0f, kClearance + body.y + cabin.y * 0.5f, look.cabinOffset}, cabin, box, glass);
    if (look.bodyMesh) {
        auto& materials = shell->GetComponent<MeshRenderer>()->materials;
        materials.insert(materials.end(), look.bodyMaterials.begin(), look.bodyMaterials.end());
        // The body mesh draws the cabin; its box stays for the collider's size.
        cabinBox->GetComponent<MeshRenderer>()->enabled = false;
    }
    Car entry;
    const float wheelX = body.x * 0.5f - 0.12f, wheelZ = body.z * 0.5f - 0.8f;
    // The wheel primitive's axle runs along X: 0.22 m of tyre across, its diameter up and along.
    const Vector3 wheelScale(0.22f, kWheelRadius * 2.0f, kWheelRadius * 2.0f);
    const char* wheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int w = 0; w < 4; ++w) {
        const Vector3 position(w % 2 == 0 ? -wheelX : wheelX, kWheelRadius, w < 2 ? wheelZ : -wheelZ);
        entry.wheels[w] = part(wheelNames[w], position, wheelScale, wheel, tyre);
    }
    // A little wider and longer than the body, as a shadow under a high sun is.
    auto shadow = root->AddComponent<BlobShadow>();
    shadow->size = Vector2(body.x + 0.5f, body.z + 0.6f);
    shadow->darkness = 0.65f;
    // Low enough that a lowered car's bumper meets it, as high as the cabin's roof.
    auto hull = root->AddComponent<BoxCollider>();
    hull->center = Vector3(0.0f, (0.15f + kClearance + body.y) * 0.5f, 0.0f);
    hull->size = Vector3(body.x, kClearance + body.y - 0.15f, body.z);
    auto top = root->AddComponent<BoxCollider>();
    top->center = Vector3(0.0f, kClearance + body.y + cabin.y * 0.5f, look.cabinOffset);
    top->size = cabin;
    auto rigid = root->AddComponent<Rigidbody>();
    rigid->isKinematic = true;
    rigid->useGravity = false;
    rigid->mass = 1200.0f;
    auto car = root->AddComponent<TrafficCar>();
    car->kind = kind;
    car->lane = lane;
    car->distance = along;
    car->speed = std::max(0.0f, speed);
    car->halfLength = body.z * 0.5f;
    car->nextLane = NextOf(lane);
    car->hitStopSeconds_ = std::max(0.0f, owner.hitStopSeconds);
    car->hitSpeed_ = owner.hitSpeed;
    root->SetActive(true);
    entry.car = car;
    entry.object = root;
    cars.push_back(entry);
    owner.activeCars = static_cast<int>(cars.size());
    return car;
}

}  // namespace runtime
