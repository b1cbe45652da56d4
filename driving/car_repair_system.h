#pragma once
// The flat-price body repair of the scenes run by GameplayManager: a repair button shown
// while the car's body is dented, and 25 coins to have it mended.
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class CarRepairSystem : public Behaviour {
public:
    Ref<VehicleController> Currentcar;
    // The scene's set-up manager, which holds the player's car (any CurrentCarHolder:
    // GameplayManager, Torvel2GamePlaymanager).
    Ref<Behaviour> GPmanager;
    Ref<GameObject> RepiarBtn;
    Ref<GameObject> RepairPanel;
    Ref<Text> State;      // the message line
    Ref<Text> GoldValue;  // the player's coins

    static constexpr int kRepairPrice = 25;

    void Start() override;
    void FixedUpdate() override;
    void RepairGold();
    Routine Disable();

    static void Describe(TypeBuilder<CarRepairSystem>& t);

private:
    void TakeCar();
    bool noCarLogged_ = false;
};
