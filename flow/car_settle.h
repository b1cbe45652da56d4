#pragma once
// Brings a garage car that stands above the floor back down onto it, falling as a dropped
// car would. The garage's cars are kinematic displays, so the lift each showing gives them
// (Menumanager.pos) would otherwise stay for good and add up into a hovering car.
#include <vector>

#include "platform/engine.h"

class CarSettle : public Behaviour {
public:
    std::vector<Ref<GameObject>> Cars;
    // The floor the cars stand on: a car's origin comes to rest at its height.
    Ref<Transform> Floor;
    float gravity = 9.81f;

    void FixedUpdate() override;

    static void Describe(TypeBuilder<CarSettle>& t);

private:
    std::vector<float> fallSpeed_;  // m/s downward, by car
};
