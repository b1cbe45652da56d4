#pragma once
// The camber sliders of the earlier save layout. They share the shop's camber keys
// ("FrontWheelCamber"/"RearWheelCamber") but start from their own default.
#include "flow/menumanager.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class CarCamber : public Behaviour {
public:
    static constexpr float kDefaultCamber = 0.55f;

    Ref<Slider> FrontSlider;
    Ref<Slider> RearSlider;
    int carid = 0;  // copied from "Carid"
    Ref<Menumanager> MenumanagerScript;

    // After the garage menu's Awake, which keeps "Carid" inside its car list.
    void Start() override;
    void UpdateCamber();
    void ChangeForntCamber(float Value);
    void ChangeRearCamber(float Value);
    // The camber sliders' handlers, whatever their names say: applied and saved at once.
    void FrontSuspention();
    void RearSuspention();
    void Slipingrigid(bool state);

    static void Describe(TypeBuilder<CarCamber>& t);
};
