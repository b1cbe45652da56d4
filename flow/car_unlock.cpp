/*
 * Reads one saved setting on waking and sets four car buttons and their lock overlays to opposite
 * states.
 */
#include "flow/car_unlock.h"

#include "flow/saved_record.h"

void CarUnlock::Awake() {
    const bool unlocked = Prefs::GetInt(saved_record::kAllCars) == saved_record::kYes3;
    // Only the button component is switched, so its object stays active while locked. A setting
    // changed after Awake is not picked up here.
    for (const auto& button : {Xantia, Peg405, Samand, L90}) button->enabled = unlocked;
    for (const auto& overlay : {XantiaL, Peg405L, SamandL, L90L}) overlay->SetActive(!unlocked);
}

void CarUnlock::Describe(TypeBuilder<CarUnlock>& t) {
    t.Field("Xantia", &CarUnlock::Xantia);
    t.Field("Peg405", &CarUnlock::Peg405);
    t.Field("Samand", &CarUnlock::Samand);
    t.Field("L90", &CarUnlock::L90);
    t.Field("XantiaL", &CarUnlock::XantiaL);
    t.Field("Peg405L", &CarUnlock::Peg405L);
    t.Field("SamandL", &CarUnlock::SamandL);
    t.Field("L90L", &CarUnlock::L90L);
}
