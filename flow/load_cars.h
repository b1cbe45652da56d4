#pragma once
// The settings panel's open/close switch.
#include "platform/engine.h"

class LoadCars : public Behaviour {
public:
    Ref<GameObject> settingmenu;
    bool state = true;  // what the next call sets: the first call shows the panel

    void onchange();

    static void Describe(TypeBuilder<LoadCars>& t);
};
