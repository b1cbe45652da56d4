/*
 * Runs the success sequence of a parking level once per instance. It reads the level from the
 * saved record, pays a first-time or replay reward, stores the progress, then stops game time and
 * mutes the other sounds. The replay flag is both read and written here, so the reward has to be
 * decided before the progress is saved.
 */
#include "flow/parkingg_manager.h"

#include "flow/coin_credit.h"
#include "flow/level_manager.h"
#include "flow/saved_record.h"
#include "platform/coin_ledger.h"
#include "platform/engine/audio.h"

namespace {
// The one sound that plays on over the paused, muted scene.
constexpr const char* kSuccessSoundObject = "Succseslevel";
}  // namespace

void ParkinggManager::CheckParking() {
    if (parked_) return;
    parked_ = true;
    levelId = Prefs::GetInt(saved_record::kLevel);
    if (ParkingPanel) ParkingPanel->SetActive(true);
    if (levelmanager && levelmanager->SuccsessLvlSound) levelmanager->SuccsessLvlSound->Play();
    if (ControlsCanvas) ControlsCanvas->SetActive(false);

    // Read before the flag is set below; the other way round, a first completion would pay as a
    // replay.
    const bool replay = Prefs::GetInt(saved_record::LevelCompletedBefore(levelId)) == saved_record::kYes;
    int reward = kReplayReward;
    if (!replay) {
        // The level number comes from saved data, so it is checked against the reward list before
        // indexing; an unknown level pays 0.
        const bool known = levelmanager && levelId >= 0 && levelId < static_cast<int>(levelmanager->levelReward.size());
        if (!known) Debug::LogError("ParkinggManager: no reward for level " + std::to_string(levelId) + "; none paid");
        reward = known ? levelmanager->levelReward[static_cast<size_t>(levelId)] : 0;
    }
    {
        LedgerSource source("CheckParking", "level " + std::to_string(levelId) + (replay ? " again" : ""));
        saved_record::CreditCoins(reward);
    }
    Prefs::SetInt(saved_record::LevelCompletedBefore(levelId), saved_record::kYes);
    Prefs::SetInt(saved_record::LevelUnlocked(levelId + 1), saved_record::kYes);

    if (levelmanager) levelmanager->SuccsLevel();
    Time::set_timeScale(0.0f);
    // Muting by object name spares the success sound started above.
    for (const auto& source : FindObjectsOfType<AudioSource>()) {
        if (source->gameObject().name != kSuccessSoundObject) source->mute = true;
    }
}

void ParkinggManager::Describe(TypeBuilder<ParkinggManager>& t) {
    t.Field("ParkingPanel", &ParkinggManager::ParkingPanel);
    t.Field("ControlsCanvas", &ParkinggManager::ControlsCanvas);
    t.Field("levelmanager", &ParkinggManager::levelmanager);
    t.Field("levelId", &ParkinggManager::levelId);
    t.Op("CheckParking", &ParkinggManager::CheckParking);
}
