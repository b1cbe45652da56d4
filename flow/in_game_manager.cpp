/*
 * Sets up a driving scene on waking and then serves its pause, restart and scene-change controls.
 * The active car is placed according to the saved mode, held briefly and released by a coroutine,
 * while its assists are tuned for that mode. CurrentCar, CurrentCar_RD and OnLoadCars keep what
 * was found for later calls. Pausing works through the global time scale, so both ways of leaving
 * the scene set it back to 1.
 */
#include "flow/in_game_manager.h"

#include <string>

#include "flow/saved_record.h"

namespace {
constexpr const char* kCarrierTag = "All_Cars";
constexpr float kHoldSeconds = 0.4f;
// A background load reports exactly this while it waits for its activation.
constexpr float kLoadReadProgress = 0.9f;
constexpr int kFirstGear = 0;
}  // namespace

// The car must be found before LoadGameMode, which tunes CurrentCar. The final call only looks up
// the carrier, so that a later call with 1 has something to destroy.
void InGameManager::Awake() {
    FindAndSetupCar();
    LoadGameMode();
    SetAudioMute(false);
    GetAndDestroyCars(0);
}

void InGameManager::FindAndSetupCar() {
    // The garage leaves exactly one car of its carrier active: the selected one.
    CurrentCar = FindObjectOfType<VehicleController>();
    // Drawn whatever the mode, so the same seed plays the same session in every mode.
    const int drawn = Random::Range(0, static_cast<int>(CarPosition.size()));
    if (!HasCar("FindAndSetupCar")) return;

    const int mode = Prefs::GetInt(saved_record::kGameMode);
    // Normal and drift take the random point, parking the one indexed by the saved level. In any
    // other mode the car stays put but is still started and held below.
    if (mode == saved_record::kModeNormal || mode == saved_record::kModeDrift) {
        PlaceCar(drawn, false);
    } else if (mode == saved_record::kModeParking) {
        PlaceCar(Prefs::GetInt(saved_record::kLevel), true);
    }

    CurrentCar->StartEngine();
    // The car's own body reference comes first; the component lookup serves a car that has none
    // set.
    CurrentCar_RD = CurrentCar->body ? CurrentCar->body : CurrentCar->GetComponent<Rigidbody>();
    if (!CurrentCar_RD) {
        Debug::LogError("InGameManager: car \"" + CurrentCar->gameObject().name + "\" has no Rigidbody to hold");
        return;
    }
    // A kinematic body is not moved by forces, so the running engine cannot push the car off its
    // point during the hold.
    CurrentCar_RD->isKinematic = true;
    // A restart finds the car moving; it must not start off with that speed.
    CurrentCar_RD->velocity = Vector3::zero();
    CurrentCar_RD->angularVelocity = Vector3::zero();
    CurrentCar->StartGearChange(kFirstGear);
    StartCoroutine(ReleaseCar());
}

void InGameManager::PlaceCar(int spawn, bool parking) {
    // Covers a random draw from an empty list as well as a saved level beyond the last point.
    if (spawn < 0 || spawn >= static_cast<int>(CarPosition.size()) || !CarPosition[static_cast<size_t>(spawn)]) {
        Debug::LogError("InGameManager.CarPosition has no spawn point " + std::to_string(spawn) + " (" +
                        std::to_string(CarPosition.size()) + " points); the car stays where it is");
        return;
    }
    const Transform& point = CarPosition[static_cast<size_t>(spawn)]->transform();
    CurrentCar->transform().SetPositionAndRotation(point.position(), point.rotation());
    // Free drive hides the parking mode's colliders.
    if (CurrentCar->parkingColliders) CurrentCar->parkingColliders->SetActive(parking);
}

Routine InGameManager::ReleaseCar() {
    co_await Wait(kHoldSeconds);
    // Checked again because the car may have been destroyed during the wait.
    if (CurrentCar_RD) CurrentCar_RD->isKinematic = false;
}

void InGameManager::LoadGameMode() {
    const int mode = Prefs::GetInt(saved_record::kGameMode);
    // Parking and unknown modes keep the assists the car came with.
    if (mode != saved_record::kModeNormal && mode != saved_record::kModeDrift) return;
    if (!HasCar("LoadGameMode")) return;
    VehicleController& car = *CurrentCar;
    car.abs.enabled = true;
    car.abs.threshold = 0.25f;
    car.stability.enabled = true;
    // Both modes use stability control, at strength 0.1 in normal and 0.7 in drift. Normal sets no
    // threshold for it, so the car's own value stays in force.
    if (mode == saved_record::kModeNormal) {
        car.stability.strength = 0.1f;
        car.steeringAssist.enabled = true;
        car.steeringAssist.linearStrength = 0.1f;
        car.steeringAssist.angularStrength = 0.1f;
        car.traction.enabled = false;
    } else {
        car.stability.threshold = 0.3f;
        car.stability.strength = 0.7f;
        car.steeringAssist.enabled = false;
        car.traction.enabled = true;
        car.traction.strength = 0.5f;
    }
}

bool InGameManager::HasCar(const char* operation) const {
    if (CurrentCar) return true;
    Debug::LogError(std::string("InGameManager.") + operation +
                    ": no active VehicleController in the scene (no car carried in from the garage)");
    return false;
}

// Reaches the sources found at the moment of the call; one created later keeps its own setting.
void InGameManager::SetAudioMute(bool mute) {
    for (const auto& source : FindObjectsOfType<AudioSource>()) source->mute = mute;
}

// 0 looks the carrier up and 1 destroys the one found earlier; other values do nothing.
void InGameManager::GetAndDestroyCars(int ID) {
    if (ID == 0) OnLoadCars = GameObject::FindWithTag(kCarrierTag);
    else if (ID == 1 && OnLoadCars) Object::Destroy(OnLoadCars);
}

void InGameManager::MenuManager(int ID) {
    if (ID != 0) return;
    // The panel's own active state serves as the pause flag, so the time scale is read back from
    // it after the toggle: open gives 0, closed gives 1.
    Pause_Menu->SetActive(!Pause_Menu->activeSelf());
    Time::set_timeScale(Pause_Menu->activeSelf() ? 0.0f : 1.0f);
}

void InGameManager::RestartScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
    // The time scale outlives the scene, so a restart from the pause panel would otherwise open
    // frozen.
    Time::set_timeScale(1.0f);
}

void InGameManager::LoadScene(int SceneID) {
    StartCoroutine(LoadAsync(SceneID));
    Time::set_timeScale(1.0f);
}

Routine InGameManager::LoadAsync(int SceneID) {
    if (LoadingScreenObj) LoadingScreenObj->SetActive(true);
    auto load = SceneManager::LoadSceneAsync(SceneID);
    // A load held like this does not finish by itself; the loop below has to allow the activation
    // or it would wait forever.
    load->allowSceneActivation = false;
    while (!load->isDone) {
        // The constant has to be a float: 0.9f is about 0.89999998, so an exact comparison with
        // the double 0.9 would fail.
        if (load->progress == kLoadReadProgress) load->allowSceneActivation = true;
        // Gives the engine a frame to advance the load; without it the loop would block the game.
        co_await NextFrame();
    }
    // Still here: the load failed (the engine has logged why) and this scene stays.
    if (LoadingScreenObj) LoadingScreenObj->SetActive(false);
}

void InGameManager::Describe(TypeBuilder<InGameManager>& t) {
    t.Field("CurrentCar", &InGameManager::CurrentCar);
    t.Field("CurrentCar_RD", &InGameManager::CurrentCar_RD);
    t.Field("CarHorn_Audio", &InGameManager::CarHorn_Audio);
    t.Field("CarPosition", &InGameManager::CarPosition);
    t.Field("Pause_Menu", &InGameManager::Pause_Menu);
    t.Field("LoadingScreenObj", &InGameManager::LoadingScreenObj);
    t.Field("OnLoadCars", &InGameManager::OnLoadCars);
    t.Op("MenuManager", &InGameManager::MenuManager);
    t.Op("RestartScene", &InGameManager::RestartScene);
    t.Op("LoadScene", &InGameManager::LoadScene);
    t.Op("GetAndDestroyCars", &InGameManager::GetAndDestroyCars);
    t.Op("SetAudioMute", &InGameManager::SetAudioMute);
    t.Op("FindAndSetupCar", &InGameManager::FindAndSetupCar);
    t.Op("LoadGameMode", &InGameManager::LoadGameMode);
}
