#pragma once
// The manager of the city layout with one spawn point: places the car, makes the traffic
// spawner travel with it, holds the car until the scene's control lets it go, and switches
// the camera's colour grading as the player last chose.
#include "flow/current_car.h"
#include "platform/color_grading.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/vehicle.h"

class Torvel2GamePlaymanager : public Behaviour, public CurrentCarHolder, public HeldCarRelease {
public:
    // What SetEffect saves for each choice in "Iseffect". Start-up reads only "off" (3):
    // "on" is stored as 0, the value of a record that never chose, so both start alike.
    static constexpr int kEffectOnChoice = 0;
    static constexpr int kEffectOffChoice = 3;
    // Where TrafficSetPos sends the traffic spawner.
    static constexpr Vector3 kTrafficParking{1.0f, 1.0f, 1.0f};

    Ref<VehicleController> currentcar;  // found at start-up: the scene's one active car
    Ref<VehicleController> CurrentCar() const override { return currentcar; }
    Ref<GameObject> CarPosition;
    Ref<Rigidbody> RD;
    Ref<ColorGrading> ColorEffect;
    Ref<GameObject> TrafficManager;  // the object carrying the traffic spawner
    Ref<AudioSource> horn;

    void Awake() override;
    void OnDestroy() override;

    void TrafficSetPos();
    // Starts the horn, or stops it while it sounds.
    void PlayHorn();
    // Lets the held car go.
    void FixCarSpeed() override;
    // Non-zero switches the colour grading on, zero off; the choice outlives the scene.
    void SetEffect(int state);

    static void Describe(TypeBuilder<Torvel2GamePlaymanager>& t);
};
