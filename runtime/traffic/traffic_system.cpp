#include <algorithm>

#include "platform/engine/physics.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "runtime/traffic/traffic_state.h"

TrafficSystem::TrafficSystem() : state_(std::make_unique<runtime::TrafficState>(*this)) {}
TrafficSystem::~TrafficSystem() = default;

void TrafficSystem::Start() {
    state_->scene = SceneManager::GetActiveScene().name;
    state_->Measure();
}

// Before the physics step, so the kinematic bodies travel to where the cars drove.
void TrafficSystem::FixedUpdate() { state_->Step(Time::deltaTime()); }

// A switched-off spawner leaves no traffic behind, and fills the road at once when back on.
void TrafficSystem::OnDisable() {
    state_->RemoveAll();
    state_->filled = false;
}

void TrafficSystem::OnDestroy() { state_->RemoveAll(); }

Ref<TrafficCar> TrafficSystem::SpawnAt(int laneIndex, float distanceAlong, int kindIndex, float speedMs) {
    state_->Measure();
    return state_->Spawn(laneIndex, distanceAlong, kindIndex, speedMs);
}

void TrafficSystem::Clear() {
    state_->RemoveAll();
    state_->filled = false;
}

void TrafficCar::OnCollisionEnter(const Collision& collision) {
    const Rigidbody* other = collision.rigidbody.get();
    if (other == nullptr || other->isKinematic) return;
    if (collision.relativeVelocity.magnitude() >= hitSpeed_) hitHold = std::max(hitHold, hitStopSeconds_);
}

std::vector<Ref<TrafficCar>> TrafficSystem::Cars() const {
    std::vector<Ref<TrafficCar>> out;
    for (const auto& entry : state_->cars) {
        if (entry.car) out.push_back(entry.car);
    }
    return out;
}
