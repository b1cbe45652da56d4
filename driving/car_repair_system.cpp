/*
 * Finds the player's car, shows the repair button while that car is not repaired, and takes the
 * coins for a repair. The mending happens elsewhere: RepairGold sets repairRequested on the car,
 * and FixedUpdate watches its repaired flag to hide the button.
 */
#include "driving/car_repair_system.h"

#include <string>

#include "flow/current_car.h"
#include "flow/saved_record.h"
#include "platform/coin_ledger.h"
#include "platform/engine/registry.h"
#include "platform/secure_prefs.h"

namespace {
constexpr const char* kNotEnoughCoins = "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ";
constexpr float kMessageSeconds = 2.0f;

// The managers are separate classes that each find the car.
Ref<VehicleController> CarOf(Behaviour& manager) {
    // A manager that is not a CurrentCarHolder gives an empty car, the same as one that has none
    // yet.
    auto* holder = dynamic_cast<CurrentCarHolder*>(&manager);
    return holder ? holder->CurrentCar() : Ref<VehicleController>();
}
}  // namespace

void CarRepairSystem::Start() { TakeCar(); }

void CarRepairSystem::TakeCar() {
    if (Currentcar) return;
    // A set manager is the only source: the scene is not searched behind its back, and its lack of
    // a car is not logged.
    if (GPmanager) Currentcar = CarOf(*GPmanager);
    else Currentcar = FindObjectOfType<VehicleController>();
    // FixedUpdate retries on each physics step, so the flag keeps this to one log line.
    if (!Currentcar && !noCarLogged_ && !GPmanager) {
        Debug::LogError("CarRepairSystem: no set-up manager and no car in the scene");
        noCarLogged_ = true;
    }
}

void CarRepairSystem::FixedUpdate() {
    // The manager may find its car after this component started.
    if (!Currentcar) TakeCar();
    if (!Currentcar) return;
    if (Currentcar->repaired) {
        RepiarBtn->SetActive(false);
        return;
    }
    RepiarBtn->SetActive(true);
    // Read afresh each step, so coins earned or spent elsewhere show while the button is up.
    GoldValue->text = std::to_string(SecurePrefs::GetInt(saved_record::kCoins));
}

void CarRepairSystem::RepairGold() {
    const int coins = SecurePrefs::GetInt(saved_record::kCoins);
    LedgerSource source("RepairGold", "quick repair");
    if (coins < kRepairPrice) {
        // With 10 coins the ledger is given 10 - 25 = -15 as the refused balance; the saved coins
        // do not change.
        CoinLedger::Refused(saved_record::kCoins, coins, coins - kRepairPrice);
        State->enabled = true;
        State->text = kNotEnoughCoins;
        StartCoroutine(Disable());
        return;
    }
    SecurePrefs::SetInt(saved_record::kCoins, coins - kRepairPrice);
    // Only the body: the saved health of the damage system is left as it is.
    if (Currentcar) Currentcar->repairRequested = true;
    RepairPanel->SetActive(false);
    RepiarBtn->SetActive(false);
}

Routine CarRepairSystem::Disable() {
    co_await Wait(kMessageSeconds);
    State->enabled = false;
}

void CarRepairSystem::Describe(TypeBuilder<CarRepairSystem>& t) {
    t.Field("Currentcar", &CarRepairSystem::Currentcar);
    t.Field("GPmanager", &CarRepairSystem::GPmanager);
    t.Field("RepiarBtn", &CarRepairSystem::RepiarBtn);
    t.Field("RepairPanel", &CarRepairSystem::RepairPanel);
    t.Field("State", &CarRepairSystem::State);
    t.Field("GoldValue", &CarRepairSystem::GoldValue);
    t.Op("RepairGold", &CarRepairSystem::RepairGold);
}
