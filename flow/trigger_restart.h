#pragma once
// The edge of a level's playable area: the car's collider tagged "CarColl" crossing it
// starts the level again.
#include "platform/engine.h"
#include "platform/engine/physics.h"

class Trigger_Restart : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    static void Describe(TypeBuilder<Trigger_Restart>& t);
};
