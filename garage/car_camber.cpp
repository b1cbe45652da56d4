/*
 * Puts the saved front and rear camber on the selected car and saves what the player sets on the
 * sliders. UpdateCamber reads the car number into carid, which the other methods then use for both
 * the car and its keys. Each Change method sets its slider, takes the clamped value back and
 * writes it to the car; the slider handlers follow the same path and then save.
 */
#include "garage/car_camber.h"

#include "flow/saved_record.h"
#include "garage/axle_tuning.h"

void CarCamber::Start() { UpdateCamber(); }

void CarCamber::UpdateCamber() {
    carid = Prefs::GetInt(saved_record::kSelectedCar);
    const std::string front = saved_record::FrontCamber(carid);
    const std::string rear = saved_record::RearCamber(carid);
    // HasKey tells a saved camber of 0 from a missing record, which GetFloat alone would also read
    // as 0.
    ChangeForntCamber(Prefs::HasKey(front) ? Prefs::GetFloat(front) : kDefaultCamber);
    ChangeRearCamber(Prefs::HasKey(rear) ? Prefs::GetFloat(rear) : kDefaultCamber);
}

void CarCamber::ChangeForntCamber(float Value) {
    const float camber = garage::SetSliderQuietly(FrontSlider, Value);
    if (VehicleController* car = garage::CarController(MenumanagerScript.get(), carid, "CarCamber")) {
        garage::SetCamber(*car, garage::Axle::Front, camber);
    }
}

void CarCamber::ChangeRearCamber(float Value) {
    const float camber = garage::SetSliderQuietly(RearSlider, Value);
    if (VehicleController* car = garage::CarController(MenumanagerScript.get(), carid, "CarCamber")) {
        garage::SetCamber(*car, garage::Axle::Rear, camber);
    }
}

void CarCamber::FrontSuspention() {
    // Without a slider there is no value to apply, so the saved record stays as it was.
    if (!FrontSlider) return;
    ChangeForntCamber(FrontSlider->value());
    // What is saved is the slider's own value, so the record stays within the slider's range.
    Prefs::SetFloat(saved_record::FrontCamber(carid), FrontSlider->value());
}

void CarCamber::RearSuspention() {
    if (!RearSlider) return;
    ChangeRearCamber(RearSlider->value());
    Prefs::SetFloat(saved_record::RearCamber(carid), RearSlider->value());
}

void CarCamber::Slipingrigid(bool state) {
    // SetCamber clears this same flag, so a camber change after Slipingrigid(true) wakes the body
    // again.
    if (VehicleController* car = garage::CarController(MenumanagerScript.get(), carid, "CarCamber")) car->bodyAsleep = state;
}

void CarCamber::Describe(TypeBuilder<CarCamber>& t) {
    t.Field("FrontSlider", &CarCamber::FrontSlider);
    t.Field("RearSlider", &CarCamber::RearSlider);
    t.Field("carid", &CarCamber::carid);
    t.Field("MenumanagerScript", &CarCamber::MenumanagerScript);
    t.Op("UpdateCamber", &CarCamber::UpdateCamber);
    t.Op("ChangeForntCamber", &CarCamber::ChangeForntCamber);
    t.Op("ChangeRearCamber", &CarCamber::ChangeRearCamber);
    t.Op("FrontSuspention", &CarCamber::FrontSuspention);
    t.Op("RearSuspention", &CarCamber::RearSuspention);
    t.Op("Slipingrigid", &CarCamber::Slipingrigid);
}
