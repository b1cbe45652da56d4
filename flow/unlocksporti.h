#pragma once
// The tuning gate: one unlock button until "sporti" is unlocked, then the suspension and
// colour buttons in its place.
#include "platform/engine.h"

class unlocksporti : public Behaviour {
public:
    Ref<GameObject> unlockBtn;
    Ref<GameObject> suspenBtn;
    Ref<GameObject> ColorBtn;

    void Awake() override;
    void Cheack();
    void unlockk();

    static void Describe(TypeBuilder<unlocksporti>& t);
};
