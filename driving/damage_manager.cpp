#include "driving/damage_manager.h"

#include <algorithm>
#include <string>

#include "flow/saved_range.h"
#include "flow/saved_record.h"
#include "platform/engine/ui/animator.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

namespace {
// Health the first hits need: below this a hit costs nothing (with the defaults health
// stops at 0).
constexpr int kLowestHitHealth = 6;
constexpr float kLoadDelay = 0.1f;
constexpr float kRefillStepSeconds = 0.01f;

int SelectedCar() { return Prefs::GetInt(saved_record::kSelectedCar); }

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void Damage_Manager::Start() { StartCoroutine(LoadValues(kLoadDelay)); }

Ref<VehicleController> Damage_Manager::Car() {
    if (GPmanager && GPmanager->CurrentCar) return GPmanager->CurrentCar;
    // Layouts set up by another manager leave GPmanager empty: the scene's one active car
    // is the player's, as the set-up managers find it.
    if (!GPmanager) {
        if (auto car = FindObjectOfType<VehicleController>()) return car;
    }
    if (!noCarLogged_) Debug::LogError("Damage_Manager: no car to damage or repair in the scene");
    noCarLogged_ = true;
    return {};
}

int Damage_Manager::HitStep() {
    if (CounterZarib > 0) return MaxHealth / CounterZarib;
    if (!badStepLogged_) {
        Debug::LogError("Damage_Manager: CounterZarib is " + std::to_string(CounterZarib) +
                        "; it must be above 0, so one hit takes all the health");
    }
    badStepLogged_ = true;
    return MaxHealth;
}

void Damage_Manager::ShowHealth() {
    const float share = static_cast<float>(CurHealth) / static_cast<float>(MaxHealth);
    CurHealthDarsad = Mathf::TruncateToInt(share * 100.0f);
    Percent->text = std::to_string(CurHealthDarsad) + "%";
    // The count beside the percentage follows every change too, or a hit would show "80%"
    // beside "100/100".
    NumberText->text = std::to_string(CurHealth) + "/" + std::to_string(MaxHealth);
    HealthSlider->set_fillAmount(share);
}

void Damage_Manager::Colour(int index) {
    if (static_cast<size_t>(index) < DamageColors.size()) {
        HealthSlider->color = DamageColors[static_cast<size_t>(index)];
        return;
    }
    if (!badColoursLogged_) {
        Debug::LogError("Damage_Manager: DamageColors has " + std::to_string(DamageColors.size()) +
                        " colours; it needs 3, so the health bar keeps its colour");
    }
    badColoursLogged_ = true;
}

void Damage_Manager::CaptureTopSpeed(VehicleController& car) {
    // Once per scene, before any cap: every cap is worked out from the car's own speed, so
    // caps never compound, and a hit that lands before the values load caps from it too.
    if (topSpeedCaptured_) return;
    CarCurrent_MaxSpeed = car.topSpeedKmh;
    topSpeedCaptured_ = true;
}

Routine Damage_Manager::LoadValues(float Delay) {
    co_await Wait(Delay);
    LoadHealth();
    ShowHealth();
    if (auto car = Car()) {
        CaptureTopSpeed(*car);
        CurrentCar_DamageParticle = car->damageEffect;
    }
    CheckDamageLine();
}

void Damage_Manager::LoadHealth() {
    const std::string key = saved_record::CurrentDamage(SelectedCar());
    if (Prefs::HasKey(key)) CurHealth = saved_record::IntInRange(key, Prefs::GetInt(key), 0, MaxHealth);
    healthLoaded_ = true;
}

void Damage_Manager::Damaged() {
    // A hit inside the load delay counts from the saved health, not over it.
    if (!healthLoaded_) LoadHealth();
    if (CurHealth < kLowestHitHealth) return;
    CurHealth -= HitStep();
    Prefs::SetInt(saved_record::CurrentDamage(SelectedCar()), CurHealth);
    ShowHealth();
    CheckDamageLine();
}

void Damage_Manager::CheckDamageLine() {
    const int P = CurHealthDarsad;
    Show(RepaireBtn, false);
    if (P <= 100) {
        Colour(0);
        Show(CurrentCar_DamageParticle, false);
        if (P <= 80) Show(RepaireBtn, true);
        if (P <= 50) {
            Colour(1);
            Show(CurrentCar_DamageParticle, false);
        }
        if (P < 30) {
            Colour(2);
            Show(CurrentCar_DamageParticle, true);
        }
    }
    Show(EngineIcon, false);
    Ref<Animator> pulse = RepaireBtn ? RepaireBtn->GetComponent<Animator>() : Ref<Animator>();
    if (pulse) pulse->enabled = false;
    if (RepaireBtn) RepaireBtn->transform().set_localScale(Vector3(1.0f, 1.0f, 1.0f));

    auto car = Car();
    if (!car) return;
    CaptureTopSpeed(*car);
    car->topSpeedKmh = CarCurrent_MaxSpeed;
    if (P <= 40) {
        car->topSpeedKmh = CarCurrent_MaxSpeed * (1.0f - 65.0f / 100.0f);
        if (P <= 20) {
            car->topSpeedKmh = car->topSpeedKmh * (1.0f - 76.0f / 100.0f);
            if (pulse) pulse->enabled = true;
            Show(EngineIcon, true);
            if (P <= 10) car->topSpeedKmh = car->topSpeedKmh * (1.0f - 87.0f / 100.0f);
        }
    }
}

void Damage_Manager::OpenRepairMenu() {
    Show(RepairMenu, true);
    AllCoin->text = std::to_string(SecurePrefs::GetInt(saved_record::kCoins));
    GoldToRepair_Text->text = std::to_string(GoldToRepair);
}

void Damage_Manager::CloseRepairMenu() { Show(RepairMenu, false); }

void Damage_Manager::RepairBtn(int Id) {
    if (Id == 1) {
        const int coins = SecurePrefs::GetInt(saved_record::kCoins);
        LedgerSource source("RepairBtn", "repair menu");
        if (coins < GoldToRepair) {
            CoinLedger::Refused(saved_record::kCoins, coins, coins - GoldToRepair);
            return;
        }
        SecurePrefs::SetInt(saved_record::kCoins, coins - GoldToRepair);
        AllCoin->text = std::to_string(SecurePrefs::GetInt(saved_record::kCoins));
    }
    auto car = Car();
    if (car) {
        CaptureTopSpeed(*car);
        car->topSpeedKmh = CarCurrent_MaxSpeed;
    }
    Colour(0);
    Show(RepairMenu, false);
    if (car) car->repairRequested = true;
    StartCoroutine(FullCarHealth());
    // The refill has only begun: the old percentage still caps the speed until it ends.
    CheckDamageLine();
    Prefs::SetInt(saved_record::CurrentDamage(SelectedCar()), MaxHealth);
    RepairSound->Play();
}

Routine Damage_Manager::FullCarHealth() {
    while (CurHealth < MaxHealth) {
        co_await Wait(kRefillStepSeconds);
        // Stops at full: a health that is not a whole number of steps would pass it.
        CurHealth = std::min(MaxHealth, CurHealth + std::max(1, HitStep()));
        ShowHealth();
    }
    // A hit during the refill saved its lower health, which the refill then climbed past:
    // the record keeps what the bar shows.
    Prefs::SetInt(saved_record::CurrentDamage(SelectedCar()), CurHealth);
    CheckDamageLine();
}

void Damage_Manager::Describe(TypeBuilder<Damage_Manager>& t) {
    t.Field("GPmanager", &Damage_Manager::GPmanager);
    t.Field("MaxHealth", &Damage_Manager::MaxHealth);
    t.Field("CurHealthDarsad", &Damage_Manager::CurHealthDarsad);
    t.Field("CurHealth", &Damage_Manager::CurHealth);
    t.Field("CounterZarib", &Damage_Manager::CounterZarib);
    t.Field("GoldToRepair", &Damage_Manager::GoldToRepair);
    t.Field("NumberText", &Damage_Manager::NumberText);
    t.Field("Percent", &Damage_Manager::Percent);
    t.Field("AllCoin", &Damage_Manager::AllCoin);
    t.Field("GoldToRepair_Text", &Damage_Manager::GoldToRepair_Text);
    t.Field("HealthSlider", &Damage_Manager::HealthSlider);
    t.Field("DamageColors", &Damage_Manager::DamageColors);
    t.Field("CurrentCar_DamageParticle", &Damage_Manager::CurrentCar_DamageParticle);
    t.Field("EngineIcon", &Damage_Manager::EngineIcon);
    t.Field("RepaireBtn", &Damage_Manager::RepaireBtn);
    t.Field("RepairMenu", &Damage_Manager::RepairMenu);
    t.Field("CarCurrent_MaxSpeed", &Damage_Manager::CarCurrent_MaxSpeed);
    t.Field("RepairSound", &Damage_Manager::RepairSound);
    t.Op("Damaged", &Damage_Manager::Damaged);
    t.Op("OpenRepairMenu", &Damage_Manager::OpenRepairMenu);
    t.Op("CloseRepairMenu", &Damage_Manager::CloseRepairMenu);
    t.Op("RepairBtn", &Damage_Manager::RepairBtn);
    t.Op("CheckDamageLine", &Damage_Manager::CheckDamageLine);
}
