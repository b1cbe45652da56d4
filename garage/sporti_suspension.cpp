// The shop's ride height and camber: the sliders' values go straight onto the selected
// car's springs and camber. A height is sold (menu 4); camber is free and saved as it moves.
#include "flow/saved_record.h"
#include "garage/axle_tuning.h"
#include "garage/sporti_manager.h"

namespace {
constexpr size_t kFrontRight = 1;
constexpr size_t kRearRight = 3;
}  // namespace

VehicleController* SportiManager::ControllerOf(int car) const {
    return garage::CarController(MenuManagerScript.get(), car, "SportiManager");
}

void SportiManager::SetHeight(float value, const Ref<Slider>& slider, garage::Axle axle) {
    const float height = garage::SetSliderQuietly(slider, value);
    if (VehicleController* car = ControllerOf(CarID)) garage::SetRideHeight(*car, axle, height);
}

void SportiManager::ChangeForntSuspention(float Value) { SetHeight(Value, FrontSuspentionSlider, garage::Axle::Front); }

void SportiManager::ChangeRearSuspention(float Value) { SetHeight(Value, RearSuspentionSlider, garage::Axle::Rear); }

void SportiManager::FrontWheelSuspention() {
    if (FrontSuspentionSlider) ChangeForntSuspention(FrontSuspentionSlider->value());
    if (Buyitem_Menu) Buyitem_Menu->SetActive(true);
}

void SportiManager::RearWheelSuspention() {
    if (RearSuspentionSlider) ChangeRearSuspention(RearSuspentionSlider->value());
    if (Buyitem_Menu) Buyitem_Menu->SetActive(true);
}

// What the car rides at when the menu opens; the refresh falls back to it when the scene
// says so (SuspenIsLasted) and nothing was bought.
void SportiManager::OpenSuspentionMenu() {
    const VehicleController* car = ControllerOf(CarID);
    if (car == nullptr) return;
    LastFrontSuspention = car->wheels[kFrontRight].spring.targetPosition;
    LastRearSuspention = car->wheels[kRearRight].spring.targetPosition;
}

void SportiManager::ChangeForntCamber(float Value) {
    const float camber = garage::SetSliderQuietly(FrontCamberSlider, Value);
    if (VehicleController* car = ControllerOf(CarID)) garage::SetCamber(*car, garage::Axle::Front, camber);
}

void SportiManager::ChangeRearCamber(float Value) {
    const float camber = garage::SetSliderQuietly(RearCamberSlider, Value);
    if (VehicleController* car = ControllerOf(CarID)) garage::SetCamber(*car, garage::Axle::Rear, camber);
}

void SportiManager::ChnageFrontCamner() {
    if (!FrontCamberSlider) return;
    ChangeForntCamber(FrontCamberSlider->value());
    Prefs::SetFloat(saved_record::FrontCamber(CarID), FrontCamberSlider->value());
}

void SportiManager::ChnageRearCamber() {
    if (!RearCamberSlider) return;
    ChangeRearCamber(RearCamberSlider->value());
    Prefs::SetFloat(saved_record::RearCamber(CarID), RearCamberSlider->value());
}

void SportiManager::Slipingrigid(bool state) {
    if (VehicleController* car = ControllerOf(CarID)) car->bodyAsleep = state;
}
