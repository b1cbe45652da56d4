#pragma once
// The car's health in the free-drive cities: every damaging collision costs a fixed step,
// saved per car, shown as a bar, a percentage and a colour; falling health caps the top
// speed harder and harder and brings up the damage effect, the engine icon and the repair
// button. A repair, paid from the repair menu or free after an advert, refills it.
#include <vector>

#include "flow/in_game_manager.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class Damage_Manager : public Behaviour, public VehicleDamageReceiver {
public:
    Ref<InGameManager> GPmanager;  // gives the current car
    int MaxHealth = 100;
    int CurHealthDarsad = 0;  // whole percent of CurHealth / MaxHealth
    int CurHealth = 100;
    // Hits from full health to none: one hit costs MaxHealth / CounterZarib.
    int CounterZarib = 5;
    int GoldToRepair = 0;  // coins for a paid repair; set in the scene
    Ref<Text> NumberText;  // "60/100", kept with the percentage
    Ref<Text> Percent;
    Ref<Text> AllCoin;            // the coins, in the repair menu
    Ref<Text> GoldToRepair_Text;  // the price, in the repair menu
    Ref<Image> HealthSlider;
    // [0] healthy, [1] at or below 50 %, [2] below 30 %.
    std::vector<Color> DamageColors;
    Ref<GameObject> CurrentCar_DamageParticle;  // handed over by the car at each hit
    Ref<GameObject> EngineIcon;
    Ref<GameObject> RepaireBtn;  // its Animator pulses it at low health
    Ref<GameObject> RepairMenu;
    float CarCurrent_MaxSpeed = 0.0f;  // the car's own top speed, km/h
    Ref<AudioSource> RepairSound;

    void Start() override;

    // One damaging hit, from the car's collision handling.
    void Damaged() override;
    void TakeDamageEffect(const Ref<GameObject>& effect) override { CurrentCar_DamageParticle = effect; }
    void OpenRepairMenu();
    // Closes the repair menu without repairing.
    void CloseRepairMenu();
    // 1 is the paid repair; any other id repairs for free (after a rewarded advert).
    void RepairBtn(int Id);
    // Applies everything that depends on the health percentage.
    void CheckDamageLine();

    Routine LoadValues(float Delay);
    Routine FullCarHealth();

    static void Describe(TypeBuilder<Damage_Manager>& t);

private:
    Ref<VehicleController> Car();
    int HitStep();
    void ShowHealth();
    void Colour(int index);
    void CaptureTopSpeed(VehicleController& car);
    void LoadHealth();
    bool healthLoaded_ = false;
    bool topSpeedCaptured_ = false;
    bool noCarLogged_ = false;
    bool badStepLogged_ = false;
    bool badColoursLogged_ = false;
};
