#pragma once
// A chain of pass-through markers: only the next one to pass stands, and passing the last
// leaves none.
#include <vector>

#include "platform/engine.h"

class CheckpointManager : public Behaviour {
public:
    int currentCheckpoint = 0;
    std::vector<Ref<GameObject>> checkpoints;

    void NextCheckpoint();

    static void Describe(TypeBuilder<CheckpointManager>& t);
};
