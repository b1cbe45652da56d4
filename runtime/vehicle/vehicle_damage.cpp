// Collisions that dent the body and count as damaging hits, and the repair.
#include <algorithm>
#include <cmath>

#include "platform/engine/registry.h"
#include "platform/vehicle.h"
#include "runtime/core/engine.h"

namespace {
// The scene's damage component comes with the game, not the platform: found by the
// interface it implements.
Ref<Component> FindDamageReceiver() {
    Ref<Component> found;
    engine_detail::ForEachComponent(false, [&](Component& component) {
        if (dynamic_cast<VehicleDamageReceiver*>(&component) == nullptr) return false;
        found = component.SelfAs<Component>();
        return true;
    });
    return found;
}

int Dominant(Vector3 v) {
    const Vector3 a(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}
}  // namespace

void VehicleController::OnCollisionEnter(const Collision& collision) {
    if (!bodyDamage || collision.contacts.empty()) return;
    float impact = 0.0f;
    for (const auto& contact : collision.contacts) {
        impact = std::max(impact, std::fabs(Vector3::Dot(collision.relativeVelocity, contact.normal)));
    }
    if (impact < minimumCollisionForce) return;
    Dent(collision, impact);
    repaired = false;
    ReportDamage();
}

void VehicleController::Dent(const Collision& collision, float impact) {
    const ContactPoint& contact = collision.contacts.front();
    BodyDent dent;
    dent.point = transform().InverseTransformPoint(contact.point);
    dent.normal = transform().InverseTransformDirection(contact.normal);
    // 2 cm at the threshold, a centimetre deeper per m/s beyond it, 15 cm at most.
    dent.depth = std::min(0.15f, 0.02f + 0.01f * (impact - minimumCollisionForce));
    dents.push_back(dent);
    if (!bodyMesh) return;
    if (!bodyScaleKnown_) {
        bodyScale_ = bodyMesh->transform().localScale();
        bodyScaleKnown_ = true;
    }
    // The simple visible model: the body is pressed in along the side that was hit, down
    // to four fifths of its size.
    Vector3 scale = bodyMesh->transform().localScale();
    const int axis = Dominant(dent.normal);
    float* value = axis == 0 ? &scale.x : axis == 1 ? &scale.y : &scale.z;
    const float original = axis == 0 ? bodyScale_.x : axis == 1 ? bodyScale_.y : bodyScale_.z;
    *value = std::max(original * 0.8f, *value - original * dent.depth);
    bodyMesh->transform().set_localScale(scale);
}

void VehicleController::ReportDamage() {
    // Looked up again whenever the handle reads missing: a carried car outlives the scene
    // whose component it found, and a restart brings a new one.
    if (!damageManager) damageManager = FindDamageReceiver();
    Component* manager = damageManager.get();
    auto* receiver = dynamic_cast<VehicleDamageReceiver*>(manager);
    if (receiver == nullptr) return;
    // A failing receiver is logged as its own, and the car's collision handling goes on.
    runtime::Engine::Current().Guard(manager, "Damaged", [&] { receiver->Damaged(); });
    if (damageManager) receiver->TakeDamageEffect(damageEffect);
}

void VehicleController::RepairBody() {
    dents.clear();
    if (bodyMesh && bodyScaleKnown_) bodyMesh->transform().set_localScale(bodyScale_);
    repairRequested = false;
    repaired = true;
}
