// The shop's refresh: what the saved record says goes back on the selected car, and a
// family the car has nothing equipped of gets every car's defaults first.
#include "flow/saved_record.h"
#include "garage/list_entry.h"
#include "garage/sporti_manager.h"

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Only the exact value kYes counts as bought; any other number leaves the item locked.
bool Owned(const std::string& key) { return Prefs::GetInt(key) == saved_record::kYes; }

// Lock overlays are walked by the length of another list; a short overlay list is a content
// gap that `torvel check` reports, so here it only stops the walk.
template <class Key>
void SetLocks(const std::vector<Ref<GameObject>>& locks, size_t items, Key ownedKey) {
    // Overlay i stands for item i. With 5 overlays and 3 items the last 2 overlays keep the state
    // they had.
    const size_t count = std::min(items, locks.size());
    for (size_t i = 0; i < count; ++i) SetActive(locks[i], !Owned(ownedKey(static_cast<int>(i))));
}

}  // namespace

// Runs the restore steps for the selected car. A step that finds its key missing comes back in
// here through WriteDefaultsAndRefresh, so this has to work while an outer refresh is still in its
// loop.
void SportiManager::CheckSportiItems() {
    CarID = Prefs::GetInt(saved_record::kSelectedCar);
    SetActive(Buyitem_Menu, false);
    if (coinmanager) coinmanager->UpdateCoin();
    // Only the outermost call clears the two masks. A nested call that cleared them would forget
    // which defaults were written, and a key that stays missing would then start refresh after
    // refresh without end.
    if (refreshDepth_ == 0) defaultsWritten_ = missingLogged_ = 0;
    ++refreshDepth_;
    // The order matters: the rim colour goes on the set the rim step has shown. After a nested
    // refresh the outer loop still runs its remaining steps, so a step must bear being repeated.
    for (int step = 0; step < kRestoreSteps; ++step) CheckSportiItemsWithId(step);
    --refreshDepth_;
}

void SportiManager::CheckSportiItemsWithId(int MenuId) {
    switch (MenuId) {
        case kRestorePaint:
        case kRestorePaintAgain: RestorePaint(); break;
        case kRestoreRims: RestoreRims(); break;
        case kRestoreRimColour: RestoreRimColour(); break;
        case kRestoreSuspension: RestoreSuspension(); break;
        case kRestoreCamber: RestoreCamber(); break;
        case kRestoreSpoiler: RestoreSpoiler(); break;
        case kRestorePlate: RestorePlate(); break;
        case kRestoreNothing:
        default: break;
    }
}

// Gives a family its defaults at most once per outermost refresh. Say the selected car is 40 and
// the garage lists 30: the writer fills cars 0 to 29, the nested refresh finds car 40's key still
// missing, logs that once and returns, and the recursion ends.
void SportiManager::WriteDefaultsAndRefresh(DefaultsFamily family, void (SportiManager::*writer)(),
                                            const std::string& missingKey) {
    if ((defaultsWritten_ & family) != 0) {
        if ((missingLogged_ & family) != 0) return;
        missingLogged_ |= family;
        Debug::LogError("SportiManager: \"" + missingKey + "\" is still missing after every car's defaults were written (" +
                        std::to_string(CarCount()) + " cars in the garage menu's list); car " + std::to_string(CarID) +
                        " is left as it is");
        return;
    }
    // Set before the nested refresh, which reaches this method again with the same family if the
    // writer did not help.
    defaultsWritten_ |= family;
    (this->*writer)();
    // A full refresh, so by the time it returns the calling step has been run again and only its
    // lock overlays are left to set.
    CheckSportiItems();
}

// Turns a saved number into an index from 0 to count - 1, or -1 when nothing can be shown. With 12
// items, a saved 14 and a fallback of 3 give 3; a fallback of -1 gives -1. The saved value itself
// is not corrected, so the error is logged again at the next refresh.
int SportiManager::Restorable(const std::string& key, int count, const char* items, int fallback) const {
    const int saved = Prefs::GetInt(key);
    if (saved >= 0 && saved < count) return saved;
    const bool fallbackUsable = fallback >= 0 && fallback < count;
    Debug::LogError("Saved \"" + key + "\" " + std::to_string(saved) + " is outside the " + std::to_string(count) + " " +
                    items + " of car " + std::to_string(CarID) + "; " +
                    (fallbackUsable ? "the car shows item " + std::to_string(fallback) : std::string("nothing is shown")));
    return fallbackUsable ? fallback : -1;
}

void SportiManager::RestorePaint() {
    const std::string equipped = saved_record::CurrentColorTexture(CarID);
    if (Prefs::HasKey(equipped)) {
        const int item = Restorable(equipped, static_cast<int>(ColorAndTexture_Material.size()), "colour/texture items",
                                    DefaultPaintOf(CarID));
        if (item >= 0) PaintBody(item, false);
        if (SpoilerManager) SpoilerManager->UpdateSpoilerMaterial();
    } else {
        WriteDefaultsAndRefresh(kPaintDefaults, &SportiManager::SetDefualTColorToCars, equipped);
    }
    // Set after either branch, so ownership that the defaults have just written already shows.
    SetLocks(ColorAndTtxtureBtn_LockItem, ColorAndTexture_Material.size(),
             [car = CarID](int item) { return saved_record::ColorTextureOwned(car, item); });
}

// A car without a RimInput still gets its defaults written; it only has no set to show, and with 0
// items the lock overlays are left untouched.
void SportiManager::RestoreRims() {
    const std::string equipped = saved_record::Rims(CarID);
    RimInput* rims = RimsOf(CarID);
    if (Prefs::HasKey(equipped)) {
        if (rims != nullptr) {
            const int set = Restorable(equipped, static_cast<int>(rims->RimsInputs.size()), "rim sets", 0);
            if (set >= 0) rims->ShowSet(set);
        }
    } else {
        WriteDefaultsAndRefresh(kRimsDefaults, &SportiManager::SetDefualTRimsToCars, equipped);
    }
    SetLocks(RimBtn_LockItem, rims != nullptr ? rims->RimsInputs.size() : 0,
             [car = CarID](int set) { return saved_record::RimsOwned(car, set); });
}

void SportiManager::RestoreRimColour() {
    const std::string equipped = saved_record::RimsColor(CarID);
    if (Prefs::HasKey(equipped)) {
        RimInput* rims = RimsOf(CarID);
        const int colour = Restorable(equipped, static_cast<int>(RimsColorMaterial.size()), "rim colours",
                                      DefaultRimColourOf(CarID));
        if (rims != nullptr && colour >= 0) {
            // On the set the rim step has just shown: the equipped one, or set 0 when the
            // saved set has nothing behind it (the rim step logged that).
            int set = Prefs::GetInt(saved_record::Rims(CarID));
            // A saved 9 on a car with 6 sets becomes 0, the fallback RestoreRims also uses, so the
            // colour lands on the visible set.
            if (set < 0 || static_cast<size_t>(set) >= rims->RimsInputs.size()) set = 0;
            rims->PaintSet(set, RimsColorMaterial[static_cast<size_t>(colour)]);
        }
    } else {
        WriteDefaultsAndRefresh(kRimColourDefaults, &SportiManager::SetDefualTRimsColorToCars, equipped);
    }
    SetLocks(RimColorBtn_LockItem, RimColorBtn_LockItem.size(),
             [car = CarID](int colour) { return saved_record::RimsColorOwned(car, colour); });
}

void SportiManager::RestoreSpoiler() {
    const std::string equipped = saved_record::Spoiler(CarID);
    if (Prefs::HasKey(equipped)) {
        const int spoiler = Restorable(equipped, SpoilerSystem::kPositions, "spoiler positions", 0);
        if (SpoilerManager && spoiler >= 0) {
            SpoilerManager->SetSpoiler(spoiler);
            SpoilerManager->UpdateSpoilerMaterial();
        }
    } else {
        WriteDefaultsAndRefresh(kSpoilerDefaults, &SportiManager::SetDefualTSpoilerToCars, equipped);
    }
    SetLocks(SpoilerBtn_LockItem, SpoilerBtn_LockItem.size(),
             [car = CarID](int spoiler) { return saved_record::SpoilerOwned(car, spoiler); });
}

void SportiManager::RestorePlate() {
    if (PelakScriptManager) PelakScriptManager->UpdatePelackValue();
}

// An earlier height comes over free and counts as bought; its old key goes, so it is
// carried over only once.
void SportiManager::RestoreSuspension() {
    const struct {
        std::string oldKey, newKey;
        const Ref<Slider>& slider;
    } axles[] = {{saved_record::OldFrontSuspension(CarID), saved_record::FrontSuspension(CarID), FrontSuspentionSlider},
                 {saved_record::OldRearSuspension(CarID), saved_record::RearSuspension(CarID), RearSuspentionSlider}};
    for (const auto& axle : axles) {
        // Each axle is carried over by itself, so a car with only one old key moves only that
        // axle's height to its new key.
        if (!Prefs::HasKey(axle.oldKey)) continue;
        const float height = garage::SetSliderQuietly(axle.slider, Prefs::GetFloat(axle.oldKey));
        Prefs::SetInt(saved_record::SuspensionBought(CarID), saved_record::kYes);
        Prefs::SetFloat(axle.newKey, height);
        Prefs::DeleteKey(axle.oldKey);
    }
    Debug::Log("Suspen Check car: " + std::to_string(CarID));
    // Read after the loop so that a height just carried over counts as bought in this same
    // refresh. Failing that, the heights noted by OpenSuspentionMenu are used when SuspenIsLasted
    // is set, and the default height comes last.
    if (Owned(saved_record::SuspensionBought(CarID))) {
        ChangeForntSuspention(Prefs::GetFloat(saved_record::FrontSuspension(CarID)));
        ChangeRearSuspention(Prefs::GetFloat(saved_record::RearSuspension(CarID)));
    } else if (SuspenIsLasted) {
        ChangeForntSuspention(LastFrontSuspention);
        ChangeRearSuspention(LastRearSuspention);
    } else {
        ChangeForntSuspention(kDefaultHeight);
        ChangeRearSuspention(kDefaultHeight);
    }
    SetActive(Buyitem_Menu, false);
}

void SportiManager::RestoreCamber() {
    Debug::Log("Camber Checked");
    const std::string front = saved_record::FrontCamber(CarID);
    const std::string rear = saved_record::RearCamber(CarID);
    // HasKey tells a saved 0 from no saved value, so a camber set to 0 is kept. No defaults are
    // written: a missing key just means kDefaultCamber.
    ChangeForntCamber(Prefs::HasKey(front) ? Prefs::GetFloat(front) : kDefaultCamber);
    ChangeRearCamber(Prefs::HasKey(rear) ? Prefs::GetFloat(rear) : kDefaultCamber);
    SetActive(Buyitem_Menu, false);
}

// Without the menu the count is 0, the default writers' loops do nothing, and
// WriteDefaultsAndRefresh then reports the key as still missing.
int SportiManager::CarCount() const {
    if (!MenuManagerScript) {
        Debug::LogError("SportiManager has no garage menu (MenuManagerScript) whose car list the defaults are written for");
        return 0;
    }
    return static_cast<int>(MenuManagerScript->Cars.size());
}

// A result of -1 means no default: SetDefualTColorToCars skips the car and Restorable refuses it
// as a fallback.
int SportiManager::DefaultPaintOf(int car) const {
    const auto* item = garage::ListEntry(DefaultMaterialIds, car, "SportiManager.DefaultMaterialIds", "car");
    return item != nullptr ? *item : -1;
}

int SportiManager::DefaultRimColourOf(int car) const {
    return car == kCarWithOwnRimColour ? kOwnRimColour : kDefaultRimColour;
}

// Writes for the whole car list, not just the selected car, and sets the equipped item without
// asking for an earlier one. Ownership is only added, never taken away.
void SportiManager::SetDefualTColorToCars() {
    const int cars = CarCount();
    for (int i = 0; i < cars; ++i) {
        const int d = DefaultPaintOf(i);
        if (d < 0) continue;  // logged: the scene's DefaultMaterialIds is short
        Prefs::SetInt(saved_record::ColorTextureOwned(i, d), saved_record::kYes);
        Prefs::SetInt(saved_record::CurrentColorTexture(i), d);
        // The earlier choice is laid over the default. With default 3 and an old 7 the car owns
        // both and wears 7. The old keys stay, so another pass gives the same result; the number
        // is checked against the list only when Restorable reads it.
        if (Prefs::GetInt(saved_record::OldMaterialSaved(i)) == saved_record::kYes) {
            const int m = Prefs::GetInt(saved_record::OldMaterial(i));
            Prefs::SetInt(saved_record::ColorTextureOwned(i, m), saved_record::kYes);
            Prefs::SetInt(saved_record::CurrentColorTexture(i), m);
        }
    }
}

void SportiManager::SetDefualTRimsToCars() {
    const int cars = CarCount();
    for (int i = 0; i < cars; ++i) {
        Prefs::SetInt(saved_record::RimsOwned(i, 0), saved_record::kYes);
        // Car 29's set 12 and car 28's set 6 come with the car; written as they are, on every
        // pass, whatever the car count.
        Prefs::SetInt(saved_record::kRimsOwnedFixedA, saved_record::kYes);
        Prefs::SetInt(saved_record::kRimsOwnedFixedB, saved_record::kYes);
        Prefs::SetInt(saved_record::Rims(i), 0);
        // Here the old key's presence is the mark, so an old 0 counts as well; it just repeats the
        // default.
        if (Prefs::HasKey(saved_record::OldRims(i))) {
            const int r = Prefs::GetInt(saved_record::OldRims(i));
            Prefs::SetInt(saved_record::RimsOwned(i, r), saved_record::kYes);
            Prefs::SetInt(saved_record::Rims(i), r);
        }
    }
}

void SportiManager::SetDefualTRimsColorToCars() {
    const int cars = CarCount();
    for (int i = 0; i < cars; ++i) {
        const int d = DefaultRimColourOf(i);
        Prefs::SetInt(saved_record::RimsColor(i), d);
        Prefs::SetInt(saved_record::RimsColorOwned(i, d), saved_record::kYes);
        // Car 25 keeps its own colour: an earlier choice is not carried over to it.
        if (i == kCarWithOwnRimColour) continue;
        if (Prefs::GetInt(saved_record::OldRimColorCopy(i)) == saved_record::kYes) {
            const int c = Prefs::GetInt(saved_record::OldRimColor(i));
            Prefs::SetInt(saved_record::RimsColor(i), c);
            Prefs::SetInt(saved_record::RimsColorOwned(i, c), saved_record::kYes);
        }
    }
}

void SportiManager::SetDefualTSpoilerToCars() {
    const int cars = CarCount();
    for (int i = 0; i < cars; ++i) {
        Prefs::SetInt(saved_record::SpoilerOwned(i, 0), saved_record::kYes);
        Prefs::SetInt(saved_record::Spoiler(i), 0);
        // An old spoiler 2 leaves the car owning 0 and 2, with 2 equipped.
        if (Prefs::GetInt(saved_record::OldSpoilerCopy(i)) == saved_record::kYes) {
            const int s = Prefs::GetInt(saved_record::OldSpoiler(i));
            Prefs::SetInt(saved_record::SpoilerOwned(i, s), saved_record::kYes);
            Prefs::SetInt(saved_record::Spoiler(i), s);
        }
    }
}
