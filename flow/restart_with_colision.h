#pragma once
// A catch beneath a level: whatever falls into it starts the scene again.
#include "platform/engine.h"
#include "platform/engine/physics.h"

class RestartWithColision : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    static void Describe(TypeBuilder<RestartWithColision>& t);
};
