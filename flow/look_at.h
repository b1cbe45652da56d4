#pragma once
// The guidance arrow of the level layout: points at the current level's parking station,
// turned every physics step, in step with the car it guides.
#include <vector>

#include "platform/engine.h"

class LookAt : public Behaviour {
public:
    Ref<Transform> target;
    std::vector<Ref<GameObject>> Station;  // one per parking level
    int levelId = 0;

    void Awake() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<LookAt>& t);
};
