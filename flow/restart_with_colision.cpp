/*
 * Reloads the active scene by its build index when any collider enters.
 */
#include "flow/restart_with_colision.h"

void RestartWithColision::OnTriggerEnter(Collider&) {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void RestartWithColision::Describe(TypeBuilder<RestartWithColision>&) {}
