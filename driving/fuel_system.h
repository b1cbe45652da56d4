#pragma once
// The tank of the free-drive scenes: one level for the player, shared by every car and
// kept from visit to visit. Driving burns it; an empty tank stops the engine and brings up
// the refuel panel; a refuel fills it and starts the engine again.
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class FuelSystem : public Behaviour {
public:
    Ref<Image> fill;         // the gauge; its scene value is a first visit's tank
    float FuelValue = 0.0f;  // 0..100
    Ref<VehicleController> Car;
    Ref<VehicleController> Player;  // the same car
    Ref<GameObject> ADpanel;        // the refuel panel
    int ID = 0;                     // the five-car selector's choice, as read at start

    // Below this a rolling car burns nothing.
    static constexpr float kMovingKmh = 3.0f;
    // Units a second: a full tank lasts 250 s of driving.
    static constexpr float kBurnPerSecond = 0.4f;
    static constexpr float kFullTank = 100.0f;

    void Start() override;
    void FixedUpdate() override;

    void FullFuel();
    // Shows the refuel panel exactly when the tank is empty.
    void OnActiveAdpanel();
    void GetCar();
    void Startt();

    static void Describe(TypeBuilder<FuelSystem>& t);

private:
    bool noCarLogged_ = false;
};
