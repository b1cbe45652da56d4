#include "driving/fuel_system.h"

#include "flow/saved_range.h"
#include "flow/saved_record.h"

namespace {
constexpr int kHasFuel = 2;
constexpr int kRanEmpty = 3;

int TankState() { return Prefs::GetInt(saved_record::kFuelState); }
}  // namespace

void FuelSystem::Start() {
    GetCar();
    ID = Prefs::GetInt(saved_record::kFiveCarChoice);
    if (Car) Car->canControl = true;
    Startt();
    ADpanel->SetActive(!(FuelValue > 0.0f));
}

void FuelSystem::GetCar() {
    Car = FindObjectOfType<VehicleController>();
    if (!Player) Player = Car;
    if (!Car && !noCarLogged_) {
        Debug::LogError("FuelSystem: no car in the scene; the tank is not used");
        noCarLogged_ = true;
    }
}

void FuelSystem::Startt() {
    FuelValue = fill->fillAmount() * kFullTank;
    const int state = TankState();
    if (state == kRanEmpty) {
        ADpanel->SetActive(true);
        FuelValue = 0.0f;
        fill->set_fillAmount(0.0f);
    } else if (state == kHasFuel) {
        ADpanel->SetActive(false);
        // The set-up has started the engine already; this only makes sure it runs. A
        // switch here would stop an engine that had already caught.
        if (Car) Car->StartEngine();
        const float saved =
            saved_record::FloatInRange(saved_record::kFuelValue, Prefs::GetFloat(saved_record::kFuelValue), 0.0f, kFullTank, 0.0f);
        FuelValue = saved;
        fill->set_fillAmount(saved / kFullTank);
    } else {
        Prefs::SetInt(saved_record::kFuelState, kHasFuel);
        // Saved now, not at the first move: a first visit left before the car moved would
        // otherwise start the next one with a missing level, read as an empty tank.
        Prefs::SetFloat(saved_record::kFuelValue, FuelValue);
    }
}

void FuelSystem::FixedUpdate() {
    if (!Car || TankState() != kHasFuel) return;
    if (Car->speedKmh >= kMovingKmh) {
        FuelValue -= Time::deltaTime() * kBurnPerSecond;
        fill->set_fillAmount(FuelValue / kFullTank);
        // On every moving step, so a killed game loses at most this step's fuel.
        Prefs::SetFloat(saved_record::kFuelValue, FuelValue);
        Prefs::Save();
    }
    if (FuelValue <= 0.0f) {
        Prefs::SetInt(saved_record::kFuelState, kRanEmpty);
        Prefs::Save();
        // Stopped, not switched: an engine still turning over would otherwise run on.
        Car->StopEngine();
        ADpanel->SetActive(true);
    }
}

void FuelSystem::FullFuel() {
    FuelValue = kFullTank;
    Prefs::SetFloat(saved_record::kFuelValue, kFullTank);
    fill->set_fillAmount(1.0f);
    Prefs::SetInt(saved_record::kFuelState, kHasFuel);
    // Started, not switched: a refuel granted while the engine runs must not stop it.
    if (Car) Car->StartEngine();
    ADpanel->SetActive(false);
}

void FuelSystem::OnActiveAdpanel() { ADpanel->SetActive(FuelValue <= 0.0f); }

void FuelSystem::Describe(TypeBuilder<FuelSystem>& t) {
    t.Field("fill", &FuelSystem::fill);
    t.Field("FuelValue", &FuelSystem::FuelValue);
    t.Field("Car", &FuelSystem::Car);
    t.Field("Player", &FuelSystem::Player);
    t.Field("ADpanel", &FuelSystem::ADpanel);
    t.Field("ID", &FuelSystem::ID);
    t.Op("FullFuel", &FuelSystem::FullFuel);
    t.Op("OnActiveAdpanel", &FuelSystem::OnActiveAdpanel);
    t.Op("GetCar", &FuelSystem::GetCar);
    t.Op("Startt", &FuelSystem::Startt);
}
