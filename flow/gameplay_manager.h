#pragma once
// The manager of the level layout and of its free-roam variant: puts the car carried in
// from the garage on the level's spawn point (or the free-roam one), gives it the mode's
// assists and holds it until Torvel2Wait or the scene's control lets it go.
#include <vector>

#include "flow/current_car.h"
#include "flow/load_level.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/vehicle.h"

class GameplayManager : public Behaviour, public CurrentCarHolder, public HeldCarRelease {
public:
    Ref<VehicleController> currentcar;  // found at start-up: the scene's one active car
    Ref<VehicleController> CurrentCar() const override { return currentcar; }
    Ref<Load_level> Llevel_script;
    // One per parking level, indexed by "LevelID".
    std::vector<Ref<GameObject>> CarPosition;
    Ref<GameObject> CarPosition2;  // the free-roam variant's one spawn point
    Ref<Rigidbody> RD;
    Ref<AudioSource> horn;
    bool IsDorDor = false;  // true: the free-roam variant

    void Awake() override;

    // Reloads the scene, which clears the traffic with it.
    void Destroytraffic();
    // Starts the horn, or stops it while it sounds.
    void PlayHorn();
    // Lets the held car go.
    void FixCarSpeed() override;

    static void Describe(TypeBuilder<GameplayManager>& t);

private:
    void PlaceCar();
    void SetAssists();
};
