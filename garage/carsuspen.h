#pragma once
// The ride-height sliders of the earlier save layout: free, saved under the old keys
// ("FrontWheelSuspention"/"RearWheelSuspention"), which the tuning shop later turns into a
// bought height.
#include "flow/menumanager.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class carsuspen : public Behaviour {
public:
    static constexpr float kDefaultHeight = 0.41f;

    Ref<Slider> FrontSlider;
    Ref<Slider> RearSlider;
    int carid = 0;  // copied from "Carid"
    Ref<Menumanager> MenumanagerScript;

    // After the garage menu's Awake, which keeps "Carid" inside its car list.
    void Start() override;
    void UpdateSuspen();
    void ChangeForntSuspention(float Value);
    void ChangeRearSuspention(float Value);
    // The sliders' handlers: the height goes on the car and is saved, free of charge.
    void FrontSuspention();
    void RearSuspention();

    static void Describe(TypeBuilder<carsuspen>& t);
};
