/*
 * Eases a marker's vertical scale toward the height it started with, and on the car's entry
 * advances the manager found above it, then hides itself.
 */
#include "flow/checkpoint.h"

#include <algorithm>

namespace {
constexpr const char* kCarTag = "Player";
}  // namespace

void Checkpoint::Awake() { man = GetComponentInParent<CheckpointManager>(); }

void Checkpoint::Start() { sizeTemp = transform().localScale().y; }

void Checkpoint::Update() {
    Vector3 scale = transform().localScale();
    // At speed 7 a 0.02 s frame closes 0.14 of the gap, so 0.5 grows to 0.57 of a full 1.0. A 0.2
    // s frame would give 1.4; the clamp stops it at the target.
    const float share = std::clamp(Time::deltaTime() * speed, 0.0f, 1.0f);
    scale.y += (sizeTemp - scale.y) * share;
    transform().set_localScale(scale);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kCarTag)) return;
    if (man) man->NextCheckpoint();
    else Debug::LogError("Checkpoint \"" + gameObject().name + "\" has no CheckpointManager above it");
    // Still needed after NextCheckpoint, which hides only the markers in its own list.
    gameObject().SetActive(false);
}

void Checkpoint::Describe(TypeBuilder<Checkpoint>& t) {
    t.Field("speed", &Checkpoint::speed);
    t.Field("sizeTemp", &Checkpoint::sizeTemp);
    t.Field("man", &Checkpoint::man);
}
