/*
 * Shows which parking levels are open and stores the player's choice for the level scene. The
 * unlock flags in the saved record are the single source: CheckLevelUnlock redraws locks and
 * buttons from them, so it must run after a flag changes.
 */
#include "flow/menu_level.h"

#include "flow/saved_record.h"
#include "platform/vehicle.h"

void MenuLevel::Start() {
    // The first level is always open, on a fresh record too.
    Prefs::SetInt(saved_record::LevelUnlocked(0), saved_record::kYes);
    CheckLevelUnlock();
}

void MenuLevel::CheckLevelUnlock() {
    levelId = Prefs::GetInt(saved_record::kLevel);
    // The lock list sets the length: a button beyond its end is left as it is.
    for (size_t i = 0; i < LevelsLock.size(); ++i) {
        const bool open = Prefs::GetInt(saved_record::LevelUnlocked(static_cast<int>(i))) == saved_record::kYes;
        if (LevelsLock[i]) LevelsLock[i]->SetActive(!open);
        if (i < LoadLevelButton.size() && LoadLevelButton[i]) LoadLevelButton[i]->interactable = open;
    }
}

// Does not test the unlock flag; a locked level is kept out by its button not being interactable.
void MenuLevel::LevelSet(int index) {
    Prefs::SetInt(saved_record::kLevel, index);
    Prefs::SetInt(saved_record::kGameMode, saved_record::kModeParking);
    // The garage manager fills its asset on first use, so it may still be empty here; the global
    // settings then stand in. Parking drives with the Simulator handling, unlike the city modes.
    std::shared_ptr<VehicleSettings> settings =
        Mmanager_Script && Mmanager_Script->VehicleSettingsAsset ? Mmanager_Script->VehicleSettingsAsset
                                                                 : VehicleSettings::Global();
    settings->handling = VehicleSettings::Handling::Simulator;
}

void MenuLevel::UnlockLevel(int index) {
    Prefs::SetInt(saved_record::LevelUnlocked(index), 0);
    CheckLevelUnlock();
}

void MenuLevel::Describe(TypeBuilder<MenuLevel>& t) {
    t.Field("Mmanager_Script", &MenuLevel::Mmanager_Script);
    t.Field("LevelsLock", &MenuLevel::LevelsLock).Counts("menu level");
    t.Field("levelId", &MenuLevel::levelId);
    t.Field("LoadLevelButton", &MenuLevel::LoadLevelButton).Counts("menu level");
    t.Op("CheckLevelUnlock", &MenuLevel::CheckLevelUnlock);
    t.Op("LevelSet", &MenuLevel::LevelSet);
    t.Op("UnlockLevel", &MenuLevel::UnlockLevel);
}
