/*
 * Looks up the selected car's saved ownership and switches the two panels and the drive controls
 * to match. This happens on waking and whenever checkCarUnlock is called, so a new selection or
 * purchase shows only after that call.
 */
#include "flow/cars_lock_system.h"

#include "flow/saved_record.h"

namespace {
constexpr int kUnlockAllCount = 17;
}  // namespace

void CarsLockSystem::Awake() { checkCarUnlock(); }

void CarsLockSystem::checkCarUnlock() {
    carid = Prefs::GetInt(saved_record::kSelectedCar);
    // Ownership is stored under a key built from the car's id, and any value other than kYes
    // counts as not owned.
    const bool owned = Prefs::GetInt(saved_record::CarOwned(carid)) == saved_record::kYes;
    lock_menu->SetActive(!owned);
    upgrade_menu->SetActive(owned);
    for (const auto& control : drive_controls) {
        if (control) control->SetActive(owned);
    }
}

void CarsLockSystem::unlockAll() {
    // Covers ids 0 to 16; a car with id 17 or above keeps its saved state.
    for (int car = 0; car < kUnlockAllCount; ++car) Prefs::SetInt(saved_record::CarOwned(car), saved_record::kYes);
}

void CarsLockSystem::Describe(TypeBuilder<CarsLockSystem>& t) {
    t.Field("carid", &CarsLockSystem::carid);
    t.Field("upgrade_menu", &CarsLockSystem::upgrade_menu);
    t.Field("lock_menu", &CarsLockSystem::lock_menu);
    t.Field("drive_controls", &CarsLockSystem::drive_controls);
    t.Op("checkCarUnlock", &CarsLockSystem::checkCarUnlock);
    t.Op("unlockAll", &CarsLockSystem::unlockAll);
}
