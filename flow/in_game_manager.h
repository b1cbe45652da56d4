#pragma once
// The set-up of a driving scene: places the car carried over from the garage at a spawn
// point chosen by the mode, gives it the mode's driving assists, holds it still for a
// moment, and offers pause, restart, leaving the scene and mute to the scene's controls.
#include <vector>

#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "platform/vehicle.h"

class InGameManager : public Behaviour {
public:
    Ref<VehicleController> CurrentCar;  // found at start-up: the scene's one active car
    Ref<Rigidbody> CurrentCar_RD;
    Ref<AudioSource> CarHorn_Audio;  // set in the scene; no operation uses it
    // Free drive: any of them. Parking: one per level, indexed by "LevelID".
    std::vector<Ref<GameObject>> CarPosition;
    Ref<GameObject> Pause_Menu;
    Ref<GameObject> LoadingScreenObj;  // shown while leaving the scene
    Ref<GameObject> OnLoadCars;        // the carrier brought from the garage

    // The scene's start-up: car, assists, sound on, carrier.
    void Awake() override;

    // 0 toggles the pause menu; the game is paused exactly while it shows.
    void MenuManager(int ID);
    void RestartScene();
    // Leaves for build index `SceneID` behind the loading screen.
    void LoadScene(int SceneID);
    // 0 finds the carrier, 1 destroys it.
    void GetAndDestroyCars(int ID);
    void SetAudioMute(bool mute);
    void FindAndSetupCar();
    void LoadGameMode();

    static void Describe(TypeBuilder<InGameManager>& t);

private:
    Routine ReleaseCar();
    Routine LoadAsync(int SceneID);
    // Whether there is a car to work on; logs, naming `operation`, when there is none.
    bool HasCar(const char* operation) const;
    void PlaceCar(int spawn, bool parking);
};
