/*
 * Counts the pointers down on each control and turns the counts into the car's inputs. Hold and
 * Release change the counts; Update hands the resulting state to the car each frame, then
 * refreshes the speed text and dial. Disabling clears the counts and gives the car neutral inputs.
 */
#include "driving/drive_controls.h"

#include <cmath>
#include <string>

namespace {
// Must pass before a control number is cast to an index: a negative one would become a huge
// size_t.
bool Known(int control) { return control >= 0 && control < DriveControls::kControls; }
}  // namespace

void DriveControls::Hold(int control) {
    if (Known(control) && holds_[static_cast<size_t>(control)]++ == 0) ShowHeld(control, true);
}

// A release without a press (a finger that came onto the control already down) is ignored.
void DriveControls::Release(int control) {
    if (Known(control) && holds_[static_cast<size_t>(control)] > 0 && --holds_[static_cast<size_t>(control)] == 0) {
        ShowHeld(control, false);
    }
}

// Call with true only on the step from 0 to 1 holds: a repeat would store HeldColor as the
// control's own colour.
void DriveControls::ShowHeld(int control, bool held) {
    const auto at = static_cast<size_t>(control);
    if (at >= Looks.size() || !Looks[at]) return;
    Image& look = *Looks[at];
    if (held) {
        ownColours_[at] = look.color;
        look.color = HeldColor;
    } else {
        look.color = ownColours_[at];
    }
}

bool DriveControls::Held(int control) const { return Known(control) && holds_[static_cast<size_t>(control)] > 0; }

VehicleController* DriveControls::Driven() {
    // Until a car is found, the search repeats each frame.
    if (!Car) Car = FindObjectOfType<VehicleController>();
    return Car.get();
}

void DriveControls::HandOver(VehicleController& car) const {
    car.heldThrottle = Held(kThrottle) ? 1.0f : 0.0f;
    car.heldBrake = Held(kBrake) ? 1.0f : 0.0f;
    // Right gives 1, left gives -1, and both together cancel to 0.
    car.heldSteer = (Held(kSteerRight) ? 1.0f : 0.0f) - (Held(kSteerLeft) ? 1.0f : 0.0f);
    car.heldHandbrake = Held(kHandbrake);
}

void DriveControls::Update() {
    VehicleController* car = Driven();
    if (car == nullptr) return;
    HandOver(*car);
    // Truncated toward zero, as every whole number the game shows.
    if (SpeedText) SpeedText->text = std::to_string(static_cast<int>(std::trunc(car->speedKmh)));
    if (SpeedDial && car->topSpeedKmh > 0.0f) SpeedDial->set_fillAmount(car->speedKmh / car->topSpeedKmh);
}

void DriveControls::OnDisable() {
    // Colours are restored before the counts are cleared, since Held reads them; HandOver comes
    // after, so it sends zeros.
    for (int control = 0; control < kControls; ++control) {
        if (Held(control)) ShowHeld(control, false);
    }
    holds_ = {};
    if (Car) HandOver(*Car);
}

void DriveControls::Describe(TypeBuilder<DriveControls>& t) {
    t.Field("Car", &DriveControls::Car);
    t.Field("SpeedText", &DriveControls::SpeedText);
    t.Field("SpeedDial", &DriveControls::SpeedDial);
    t.Field("Looks", &DriveControls::Looks);
    t.Field("HeldColor", &DriveControls::HeldColor);
    t.Op("Hold", &DriveControls::Hold);
    t.Op("Release", &DriveControls::Release);
}
