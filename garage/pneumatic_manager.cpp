/*
 * Runs the air suspension panel: it shows the button and mode menu that fit the selected car,
 * loads the car's spring heights into the sliders and writes slider moves back to the wheels.
 * Penumatic_Manager picks the action from an id. Loading and resetting go through SetSlider, which
 * notifies the sliders' handlers; the Change methods pass a slider to Lift, which finds the car
 * and sets its springs. Moved heights are not saved here.
 */
#include "garage/pneumatic_manager.h"

#include "flow/saved_record.h"

namespace {

// The same wheel order as in the garage's SetRideHeight. kRearRight is also the highest index,
// which the size check in LoadCarSuspen_Values depends on.
constexpr size_t kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;
constexpr const char* kPanelParameter = "PenuMenu";

// Missing scene references are skipped, so a scene can leave out either mode menu.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A player's slider: setting it runs its handlers, as a drag would.
void SetSlider(const Ref<Slider>& slider, float value) {
    if (slider) slider->set_value(value);
}

}  // namespace

void PneumaticManager::Awake() { Penumatic_Manager(kSetUp); }

void PneumaticManager::Penumatic_Manager(int id) {
    switch (id) {
        case kOpen:
            if (Penumatic_Anim) Penumatic_Anim->SetBool(kPanelParameter, true);
            // The sliders are reloaded on each opening, so they start from the car's present
            // heights and not from where they were left.
            LoadCarSuspen_Values();
            break;
        case kClose:
            if (Penumatic_Anim) Penumatic_Anim->SetBool(kPanelParameter, false);
            break;
        // Reset writes to the sliders only; the springs follow when the sliders' handlers run.
        case kReset: {
            // The heights bought in the shop, 0 when none were.
            const int car = Prefs::GetInt(saved_record::kSelectedCar);
            const float front = Prefs::GetFloat(saved_record::FrontSuspension(car));
            const float rear = Prefs::GetFloat(saved_record::RearSuspension(car));
            // One stored height serves the whole axle, so it goes to both wheel sliders and to the
            // simple slider: a front height of 0.3 puts all three at 0.3, if their ranges allow
            // it.
            SetSlider(Pro_FL_Suspen_Slider, front);
            SetSlider(Pro_FR_Suspen_Slider, front);
            SetSlider(Simple_Front_Suspen_Slider, front);
            SetSlider(Pro_RL_Suspen_Slider, rear);
            SetSlider(Pro_RR_Suspen_Slider, rear);
            SetSlider(Simple_Rear_Suspen_Slider, rear);
            break;
        }
        case kSetUp: SetUp(); break;
        // An unknown id is ignored.
        default: break;
    }
}

void PneumaticManager::SetUp() {
    const std::string installed = saved_record::AirSuspensionInstalled(Prefs::GetInt(saved_record::kSelectedCar));
    // The presence of the key says that the car has air suspension; its value only chooses the
    // mode. That is why HasKey is asked before the number is read.
    if (!Prefs::HasKey(installed)) {
        // The early return leaves the mode menus untouched, as the hidden button is enough here.
        if (Penumatic_Btn) Penumatic_Btn->gameObject().SetActive(false);
        return;
    }
    if (Penumatic_Btn) Penumatic_Btn->gameObject().SetActive(true);
    // Any other stored mode shows the button and leaves both panels as the scene has them.
    switch (Prefs::GetInt(installed)) {
        case kPro:
            SetActive(ProModeMenu, true);
            SetActive(SimpleModeMenu, false);
            break;
        case kSimple:
            SetActive(ProModeMenu, false);
            SetActive(SimpleModeMenu, true);
            break;
        default: break;
    }
}

// Prefers the car held by IGmangerScript and searches the scene when there is none. The result is
// looked up on every call and not kept, so a change of CurrentCar takes effect with the next
// slider move. Callers must handle nullptr and do not own the pointer.
VehicleController* PneumaticManager::Car() const {
    if (IGmangerScript && IGmangerScript->CurrentCar) return IGmangerScript->CurrentCar.get();
    if (auto car = FindObjectOfType<VehicleController>()) return car.get();
    Debug::LogError("PneumaticManager has no car to lift: the scene has no active VehicleController");
    return nullptr;
}

void PneumaticManager::LoadCarSuspen_Values() {
    VehicleController* car = Car();
    // With three wheels or fewer, wheels[3] would lie past the end, so nothing is loaded at all.
    if (car == nullptr || car->wheels.size() <= kRearRight) return;
    // Each slider is read back after it is set, so a height past its range arrives clamped.
    SetSlider(Pro_FR_Suspen_Slider, car->wheels[kFrontRight].spring.targetPosition);
    SetSlider(Pro_FL_Suspen_Slider, car->wheels[kFrontLeft].spring.targetPosition);
    // The simple slider has one value for two wheels and takes the right one's: with 0.3 on the
    // right and 0.2 on the left it shows 0.3.
    if (Pro_FR_Suspen_Slider) SetSlider(Simple_Front_Suspen_Slider, Pro_FR_Suspen_Slider->value());
    SetSlider(Pro_RR_Suspen_Slider, car->wheels[kRearRight].spring.targetPosition);
    // The left wheel is read before the simple rear slider is set, because that slider's change
    // method writes both rear wheels at once and would replace the left height first.
    SetSlider(Pro_RL_Suspen_Slider, car->wheels[kRearLeft].spring.targetPosition);
    if (Pro_RR_Suspen_Slider) SetSlider(Simple_Rear_Suspen_Slider, Pro_RR_Suspen_Slider->value());
}

// Copies the slider's present value to the target position of the listed wheels and leaves the
// rest of each spring alone. The value is read here and not passed in, which lets a delayed call
// pick up the latest position.
void PneumaticManager::Lift(const Ref<Slider>& slider, std::initializer_list<size_t> wheels) {
    if (!slider) return;
    VehicleController* car = Car();
    if (car == nullptr) return;
    for (const size_t wheel : wheels) {
        // Unlike the loading step, this skips only the wheels a car lacks and still lifts the
        // others.
        if (wheel < car->wheels.size()) car->wheels[wheel].spring.targetPosition = slider->value();
    }
}

void PneumaticManager::Pro_FR_Wheel_Change() { Lift(Pro_FR_Suspen_Slider, {kFrontRight}); }
void PneumaticManager::Pro_FL_Wheel_Change() { Lift(Pro_FL_Suspen_Slider, {kFrontLeft}); }
void PneumaticManager::Pro_RR_Wheel_Change() { Lift(Pro_RR_Suspen_Slider, {kRearRight}); }
void PneumaticManager::Pro_RL_Wheel_Change() { Lift(Pro_RL_Suspen_Slider, {kRearLeft}); }
// The rear pair moves at once, while the front pair below goes through a coroutine and follows
// after kFrontDelay.
void PneumaticManager::Simple_Rear_Suspen_Change() { Lift(Simple_Rear_Suspen_Slider, {kRearRight, kRearLeft}); }
void PneumaticManager::Simple_Front_Suspen_Change() { StartCoroutine(Delay_Simple_Front_Suspen()); }

// Each move starts its own wait; every one of them applies the slider as it stands then.
Routine PneumaticManager::Delay_Simple_Front_Suspen() {
    // If the slider goes to 0.2 and then to 0.5 within the delay, both waits end by applying 0.5,
    // so the repeat does no harm.
    co_await Wait(kFrontDelay);
    Lift(Simple_Front_Suspen_Slider, {kFrontRight, kFrontLeft});
}

void PneumaticManager::Describe(TypeBuilder<PneumaticManager>& t) {
    t.Field("IGmangerScript", &PneumaticManager::IGmangerScript);
    t.Field("Penumatic_Anim", &PneumaticManager::Penumatic_Anim);
    t.Field("Penumatic_Btn", &PneumaticManager::Penumatic_Btn);
    t.Field("ProModeMenu", &PneumaticManager::ProModeMenu);
    t.Field("Pro_FR_Suspen_Slider", &PneumaticManager::Pro_FR_Suspen_Slider);
    t.Field("Pro_FL_Suspen_Slider", &PneumaticManager::Pro_FL_Suspen_Slider);
    t.Field("Pro_RR_Suspen_Slider", &PneumaticManager::Pro_RR_Suspen_Slider);
    t.Field("Pro_RL_Suspen_Slider", &PneumaticManager::Pro_RL_Suspen_Slider);
    t.Field("SimpleModeMenu", &PneumaticManager::SimpleModeMenu);
    t.Field("Simple_Front_Suspen_Slider", &PneumaticManager::Simple_Front_Suspen_Slider);
    t.Field("Simple_Rear_Suspen_Slider", &PneumaticManager::Simple_Rear_Suspen_Slider);
    t.Op("Penumatic_Manager", &PneumaticManager::Penumatic_Manager);
    t.Op("LoadCarSuspen_Values", &PneumaticManager::LoadCarSuspen_Values);
    // No method of this class calls the Change methods; they are reached as operations by these
    // names, so a renamed string would cut a slider off from its wheels.
    t.Op("Simple_Front_Suspen_Change", &PneumaticManager::Simple_Front_Suspen_Change);
    t.Op("Simple_Rear_Suspen_Change", &PneumaticManager::Simple_Rear_Suspen_Change);
    t.Op("Pro_FR_Wheel_Change", &PneumaticManager::Pro_FR_Wheel_Change);
    t.Op("Pro_FL_Wheel_Change", &PneumaticManager::Pro_FL_Wheel_Change);
    t.Op("Pro_RR_Wheel_Change", &PneumaticManager::Pro_RR_Wheel_Change);
    t.Op("Pro_RL_Wheel_Change", &PneumaticManager::Pro_RL_Wheel_Change);
}
