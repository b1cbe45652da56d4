#pragma once
// The five-car selector's locks: its four extra cars take taps only when "AllCar" says so.
#include "platform/engine.h"
#include "platform/engine/ui.h"

class CarUnlock : public Behaviour {
public:
    Ref<Button> Xantia;
    Ref<Button> Peg405;
    Ref<Button> Samand;
    Ref<Button> L90;
    Ref<GameObject> XantiaL;
    Ref<GameObject> Peg405L;
    Ref<GameObject> SamandL;
    Ref<GameObject> L90L;

    void Awake() override;

    static void Describe(TypeBuilder<CarUnlock>& t);
};
