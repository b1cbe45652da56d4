/*
 * Steps an index along a list of markers, hiding them all and then showing the one the index has
 * reached.
 */
#include "flow/checkpoint_manager.h"

void CheckpointManager::NextCheckpoint() {
    // The index moves before anything is shown, so the marker at the starting index must already
    // stand in the scene.
    ++currentCheckpoint;
    for (const auto& checkpoint : checkpoints) {
        if (checkpoint) checkpoint->SetActive(false);
    }
    // With three markers the third pass makes the index 3, which fails the range check; an empty
    // slot also shows nothing.
    if (currentCheckpoint >= 0 && currentCheckpoint < static_cast<int>(checkpoints.size()) &&
        checkpoints[static_cast<size_t>(currentCheckpoint)]) {
        checkpoints[static_cast<size_t>(currentCheckpoint)]->SetActive(true);
    }
}

void CheckpointManager::Describe(TypeBuilder<CheckpointManager>& t) {
    t.Field("currentCheckpoint", &CheckpointManager::currentCheckpoint);
    t.Field("checkpoints", &CheckpointManager::checkpoints);
    t.Op("NextCheckpoint", &CheckpointManager::NextCheckpoint);
}
