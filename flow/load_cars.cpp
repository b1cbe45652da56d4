/*
 * Applies the flag to the panel, then flips it, so calls alternate show and hide.
 */
#include "flow/load_cars.h"

void LoadCars::onchange() {
    settingmenu->SetActive(state);
    state = !state;
}

void LoadCars::Describe(TypeBuilder<LoadCars>& t) {
    t.Field("settingmenu", &LoadCars::settingmenu);
    t.Field("state", &LoadCars::state);
    t.Op("onchange", &LoadCars::onchange);
}
