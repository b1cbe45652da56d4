#pragma once
// Keeps its object turned toward the car, every frame.
#include "platform/engine.h"

class look : public Behaviour {
public:
    Ref<Transform> car;

    void Update() override;

    static void Describe(TypeBuilder<look>& t);
};
