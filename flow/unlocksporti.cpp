/*
 * Switches three buttons from one saved value: Cheack shows either the unlock button or the other
 * two, and unlockk saves the unlock and then runs Cheack again so that the change shows at once.
 */
#include "flow/unlocksporti.h"

#include "flow/saved_record.h"

void unlocksporti::Awake() { Cheack(); }

void unlocksporti::Cheack() {
    const bool unlocked = Prefs::GetInt(saved_record::kSportiUnlocked) == saved_record::kYes3;
    unlockBtn->SetActive(!unlocked);
    suspenBtn->SetActive(unlocked);
    ColorBtn->SetActive(unlocked);
}

void unlocksporti::unlockk() {
    Prefs::SetInt(saved_record::kSportiUnlocked, saved_record::kYes3);
    Cheack();
}

void unlocksporti::Describe(TypeBuilder<unlocksporti>& t) {
    t.Field("unlockBtn", &unlocksporti::unlockBtn);
    t.Field("suspenBtn", &unlocksporti::suspenBtn);
    t.Field("ColorBtn", &unlocksporti::ColorBtn);
    t.Op("Cheack", &unlocksporti::Cheack);
    t.Op("unlockk", &unlocksporti::unlockk);
}
