/*
 * Prepares the scene's active car on waking: places it, holds its body still and sets its driving
 * assists from the saved mode. The car stays in currentcar for others to read through CurrentCar,
 * and its body in RD until FixCarSpeed frees it. If no car is found, an error is logged and none
 * of these steps run. The horn and the scene reload work apart from this sequence.
 */
#include "flow/gameplay_manager.h"

#include <string>

#include "flow/car_hold.h"
#include "flow/saved_record.h"

void GameplayManager::Awake() {
    currentcar = FindObjectOfType<VehicleController>();
    Debug::Log(IsDorDor ? "DorDor Scene" : "Level Scene");
    if (!currentcar) {
        Debug::LogError("GameplayManager: no active VehicleController in the scene (no car carried in from the garage)");
        return;
    }
    // A failed placement only logs, so the car is then held wherever it stands and still gets its
    // assists.
    PlaceCar();
    RD = car_hold::Hold(*currentcar, "GameplayManager");
    SetAssists();
}

void GameplayManager::PlaceCar() {
    // The free-roam variant is driven, not parked: the parking colliders would only snag.
    if (currentcar->parkingColliders) currentcar->parkingColliders->SetActive(!IsDorDor);
    // Free roam ignores the saved level and uses its single point.
    if (IsDorDor) {
        if (CarPosition2) car_hold::PlaceOn(*currentcar, *CarPosition2);
        else Debug::LogError("GameplayManager has no CarPosition2; the car stays where it is");
        return;
    }
    const int level = Prefs::GetInt(saved_record::kLevel);
    // The range tests run before the slot is read: with 10 points, level 9 is looked up and level
    // 10 is refused without touching the list. An empty slot is refused too.
    if (level < 0 || level >= static_cast<int>(CarPosition.size()) || !CarPosition[static_cast<size_t>(level)]) {
        Debug::LogError("GameplayManager.CarPosition has no spawn point for level " + std::to_string(level) + " (" +
                        std::to_string(CarPosition.size()) + " points); the car stays where it is");
        return;
    }
    car_hold::PlaceOn(*currentcar, *CarPosition[static_cast<size_t>(level)]);
}

void GameplayManager::SetAssists() {
    const int mode = Prefs::GetInt(saved_record::kGameMode);
    // Other modes, parking among them, leave the assists as the car brought them.
    if (mode != saved_record::kModeNormal && mode != saved_record::kModeDrift) return;
    VehicleController& car = *currentcar;
    const bool drift = mode == saved_record::kModeDrift;
    car.abs.enabled = true;
    car.abs.threshold = 0.25f;
    // Unlike the cities' manager, normal drive here has no stability control at all.
    car.stability.enabled = drift;
    // Steering assist is the opposite of the drift pair: normal has it without stability or
    // traction control, and drift has those two without it. ABS is on in both.
    car.steeringAssist.enabled = !drift;
    car.traction.enabled = drift;
    // Only the assists just switched on get new figures; a switched-off one keeps its old
    // strength.
    if (drift) {
        car.stability.threshold = 0.3f;
        car.stability.strength = 0.7f;
        car.traction.strength = 0.5f;
    } else {
        car.steeringAssist.linearStrength = 0.1f;
        car.steeringAssist.angularStrength = 0.1f;
    }
}

void GameplayManager::Destroytraffic() {
    if (Llevel_script) Llevel_script->Restart();
    else Debug::LogError("GameplayManager has no Llevel_script to reload the scene with");
}

void GameplayManager::PlayHorn() {
    if (!horn) {
        Debug::LogError("GameplayManager has no horn");
        return;
    }
    if (horn->isPlaying()) horn->Stop();
    else horn->Play();
}

void GameplayManager::FixCarSpeed() {
    // RD is missing when no car or body was found, and the call then does nothing. Repeated calls
    // are harmless, as they write the same value.
    if (RD) RD->isKinematic = false;
}

void GameplayManager::Describe(TypeBuilder<GameplayManager>& t) {
    t.Field("currentcar", &GameplayManager::currentcar);
    t.Field("Llevel_script", &GameplayManager::Llevel_script);
    t.Field("CarPosition", &GameplayManager::CarPosition).Covers("level");
    t.Field("CarPosition2", &GameplayManager::CarPosition2);
    t.Field("RD", &GameplayManager::RD);
    t.Field("horn", &GameplayManager::horn);
    t.Field("IsDorDor", &GameplayManager::IsDorDor);
    t.Op("Destroytraffic", &GameplayManager::Destroytraffic);
    t.Op("PlayHorn", &GameplayManager::PlayHorn);
    t.Op("FixCarSpeed", &GameplayManager::FixCarSpeed);
}
