/*
 * Reloads the active scene by its name when a collider with the car's tag enters the trigger.
 */
#include "flow/trigger_restart.h"

namespace {
constexpr const char* kCarTag = "CarColl";
}  // namespace

void Trigger_Restart::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kCarTag)) return;
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}

void Trigger_Restart::Describe(TypeBuilder<Trigger_Restart>&) {}
