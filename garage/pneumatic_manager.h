#pragma once
// The air suspension while driving: a button, shown only for a car with an installed air
// suspension, opens the panel of the installed mode, whose sliders go straight into the
// springs' target positions of the car being driven. Nothing set here is saved; the next
// garage visit puts the bought heights back.
#include <initializer_list>

#include "flow/in_game_manager.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "platform/vehicle.h"

class PneumaticManager : public Behaviour {
public:
    // Penumatic_Manager operations.
    enum Operation { kOpen = 0, kClose = 1, kReset = 2, kSetUp = 3 };
    // How long the simple panel's front slider waits before it acts, scaled seconds.
    static constexpr float kFrontDelay = 0.1f;
    // Installed modes, as the garage saves them.
    static constexpr int kPro = 1;
    static constexpr int kSimple = 2;

    // Gives the car being driven; where it is empty (layouts set up by another manager), or
    // has no car yet, the scene's one active car is driven.
    Ref<InGameManager> IGmangerScript;
    Ref<Animator> Penumatic_Anim;  // its bool "PenuMenu" opens and closes the panel
    Ref<Button> Penumatic_Btn;
    Ref<GameObject> ProModeMenu;
    Ref<Slider> Pro_FR_Suspen_Slider, Pro_FL_Suspen_Slider, Pro_RR_Suspen_Slider, Pro_RL_Suspen_Slider;
    Ref<GameObject> SimpleModeMenu;
    Ref<Slider> Simple_Front_Suspen_Slider, Simple_Rear_Suspen_Slider;

    void Awake() override;

    void Penumatic_Manager(int id);
    // The sliders take the car's current heights.
    void LoadCarSuspen_Values();
    void Simple_Front_Suspen_Change();
    void Simple_Rear_Suspen_Change();
    void Pro_FR_Wheel_Change();
    void Pro_FL_Wheel_Change();
    void Pro_RR_Wheel_Change();
    void Pro_RL_Wheel_Change();
    // Reads the front slider when its wait ends, not when the slider moved.
    Routine Delay_Simple_Front_Suspen();

    static void Describe(TypeBuilder<PneumaticManager>& t);

private:
    VehicleController* Car() const;
    // Writes the slider's value as the target position of the wheels, in order.
    void Lift(const Ref<Slider>& slider, std::initializer_list<size_t> wheels);
    void SetUp();
};
