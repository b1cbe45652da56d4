#pragma once
// The five-car display of a driving scene: shows the one car model chosen by "CarID" and
// switches the fuel system by "Fuelll".
#include <vector>

#include "platform/engine.h"

class Active2 : public Behaviour {
public:
    Ref<GameObject> pride;
    Ref<GameObject> xantia;
    Ref<GameObject> Pegu405;
    Ref<GameObject> samand;
    Ref<GameObject> L90;
    // The fuel system; may be absent until that system is in the scene.
    Ref<Behaviour> Fuelll;

    void Awake() override;

    static void Describe(TypeBuilder<Active2>& t);

private:
    std::vector<Ref<GameObject>> Models() const;
};
