/*
 * Sets the selected car's front and rear spring heights from the saved record or the default, and
 * saves new heights from the sliders. The handlers keep using the carid that UpdateSuspen read
 * last, so UpdateSuspen has to run again after another car is selected. Loading and slider moves
 * share the two Change methods, which write to the car but save nothing.
 */
#include "garage/carsuspen.h"

#include "flow/saved_record.h"
#include "garage/axle_tuning.h"

void carsuspen::Start() { UpdateSuspen(); }

void carsuspen::UpdateSuspen() {
    carid = Prefs::GetInt(saved_record::kSelectedCar);
    const std::string front = saved_record::OldFrontSuspension(carid);
    const std::string rear = saved_record::OldRearSuspension(carid);
    // Loading applies the height without saving it, so a car still on the default has no key and
    // follows kDefaultHeight if that changes.
    ChangeForntSuspention(Prefs::HasKey(front) ? Prefs::GetFloat(front) : kDefaultHeight);
    ChangeRearSuspention(Prefs::HasKey(rear) ? Prefs::GetFloat(rear) : kDefaultHeight);
}

void carsuspen::ChangeForntSuspention(float Value) {
    // The height read back from the slider goes on the car, not Value itself: with a slider that
    // ends at 0.5, a Value of 0.7 gives 0.5.
    const float height = garage::SetSliderQuietly(FrontSlider, Value);
    if (VehicleController* car = garage::CarController(MenumanagerScript.get(), carid, "carsuspen")) {
        garage::SetRideHeight(*car, garage::Axle::Front, height);
    }
}

void carsuspen::ChangeRearSuspention(float Value) {
    const float height = garage::SetSliderQuietly(RearSlider, Value);
    if (VehicleController* car = garage::CarController(MenumanagerScript.get(), carid, "carsuspen")) {
        garage::SetRideHeight(*car, garage::Axle::Rear, height);
    }
}

void carsuspen::FrontSuspention() {
    if (!FrontSlider) return;
    ChangeForntSuspention(FrontSlider->value());
    // carid picks the key as well as the car, so the height is stored for the same car that was
    // just changed.
    Prefs::SetFloat(saved_record::OldFrontSuspension(carid), FrontSlider->value());
}

void carsuspen::RearSuspention() {
    if (!RearSlider) return;
    ChangeRearSuspention(RearSlider->value());
    Prefs::SetFloat(saved_record::OldRearSuspension(carid), RearSlider->value());
}

void carsuspen::Describe(TypeBuilder<carsuspen>& t) {
    t.Field("FrontSlider", &carsuspen::FrontSlider);
    t.Field("RearSlider", &carsuspen::RearSlider);
    t.Field("carid", &carsuspen::carid);
    t.Field("MenumanagerScript", &carsuspen::MenumanagerScript);
    t.Op("UpdateSuspen", &carsuspen::UpdateSuspen);
    t.Op("ChangeForntSuspention", &carsuspen::ChangeForntSuspention);
    t.Op("ChangeRearSuspention", &carsuspen::ChangeRearSuspention);
    t.Op("FrontSuspention", &carsuspen::FrontSuspention);
    t.Op("RearSuspention", &carsuspen::RearSuspention);
}
