/*
 * Keeps the profile panel and the saved record in step. One numbered entry point opens, closes,
 * refreshes or saves. Refreshing loads the name, picture and drift record into the widgets and
 * fills in missing name and record keys. Picking a picture changes only the preview and the
 * pending index; saving writes that index and updates the picture outside the preview.
 */
#include "flow/profile_manager.h"

#include <algorithm>
#include <stdexcept>

#include "flow/saved_record.h"
#include "platform/secure_prefs.h"

namespace {
// The name a fresh record gets, and the one a save with an empty field falls back to when no
// name was ever saved.
constexpr const char* kDefaultName = "Torvel 2";
constexpr const char* kFallbackName = "Dunecrest";
}  // namespace

void ProfileManager::Awake() { ProfileMenuManager(2); }

void ProfileManager::ProfileMenuManager(int num) {
    switch (num) {
        case 0: Open(); break;
        case 1: Close(); break;
        case 2: Refresh(); break;
        case 3: Save(); break;
        default: break;
    }
}

// Refreshing first drops a picture that was chosen but not saved, since the pending index is
// loaded again from the record.
void ProfileManager::Open() {
    Refresh();
    ProfileMenu->SetActive(true);
    UITouchTrigger->SetActive(false);
}

void ProfileManager::Close() {
    ProfileMenu->SetActive(false);
    UITouchTrigger->SetActive(true);
}

void ProfileManager::Refresh() {
    GetHighDriftRecord();
    if (Prefs::HasKey(saved_record::kUserName)) {
        PlayerName->text = Prefs::GetString(saved_record::kUserName);
    } else {
        PlayerName->text = kDefaultName;
        Prefs::SetString(saved_record::kUserName, kDefaultName);
    }
    // A missing key shows picture 0 and is not written; an index out of range is corrected for
    // display only, and the stored number stays until the next save.
    const int picture = Prefs::HasKey(saved_record::kProfileImage) ? PictureInRange(Prefs::GetInt(saved_record::kProfileImage)) : 0;
    ProfileChange(picture);
    UIProfileImage->sprite = ProfileImages.at(static_cast<size_t>(picture));
}

// An empty input field means "keep the name": the saved one is shown again, and the fallback is
// stored only when no name key exists.
void ProfileManager::Save() {
    const std::string typed = UserName->text();
    if (!typed.empty()) {
        PlayerName->text = typed;
        Prefs::SetString(saved_record::kUserName, typed);
    } else if (Prefs::HasKey(saved_record::kUserName)) {
        PlayerName->text = Prefs::GetString(saved_record::kUserName);
    } else {
        PlayerName->text = kFallbackName;
        Prefs::SetString(saved_record::kUserName, kFallbackName);
    }
    Prefs::SetInt(saved_record::kProfileImage, ProfImageId);
    // Checked again because the pending index is also a described field, which can be set without
    // going through ProfileChange.
    UIProfileImage->sprite = ProfileImages.at(static_cast<size_t>(PictureInRange(ProfImageId)));
    // Cleared so that the next save does not take the old text as a newly typed name.
    UserName->SetText("");
    Close();
}

void ProfileManager::ProfileChange(int num) {
    // Only a picture that exists can be chosen, and so saved.
    ProfImageId = PictureInRange(num);
    CurrentProfileImage->sprite = ProfileImages[static_cast<size_t>(ProfImageId)];
}

// Creates the record as 0 when it is missing; an existing score is never overwritten here.
void ProfileManager::GetHighDriftRecord() {
    if (!SecurePrefs::HasKey(saved_record::kBestDrift)) SecurePrefs::SetInt(saved_record::kBestDrift, 0);
    Drift_RecordText->text = std::to_string(SecurePrefs::GetInt(saved_record::kBestDrift));
}

// With 5 pictures, 9 becomes 4 and -3 becomes 0, each with a warning. An empty list throws,
// because no index could be valid and clamping to -1 would be meaningless.
int ProfileManager::PictureInRange(int index) const {
    const int count = static_cast<int>(ProfileImages.size());
    if (count == 0) throw std::out_of_range("ProfileImages is empty");
    if (index >= 0 && index < count) return index;
    const int clamped = std::clamp(index, 0, count - 1);
    Debug::LogWarning("Profile picture " + std::to_string(index) + " is not in the picture list; showing picture " +
                      std::to_string(clamped));
    return clamped;
}

void ProfileManager::Describe(TypeBuilder<ProfileManager>& t) {
    t.Field("UserName", &ProfileManager::UserName);
    t.Field("ProfImageId", &ProfileManager::ProfImageId);
    t.Field("PlayerName", &ProfileManager::PlayerName);
    t.Field("Drift_RecordText", &ProfileManager::Drift_RecordText);
    t.Field("UIProfileImage", &ProfileManager::UIProfileImage);
    t.Field("CurrentProfileImage", &ProfileManager::CurrentProfileImage);
    t.Field("ProfileImages", &ProfileManager::ProfileImages);
    t.Field("ProfileMenu", &ProfileManager::ProfileMenu);
    t.Field("UITouchTrigger", &ProfileManager::UITouchTrigger);
    t.Op("ProfileMenuManager", &ProfileManager::ProfileMenuManager);
    t.Op("ProfileChange", &ProfileManager::ProfileChange);
    t.Op("GetHighDriftRecord", &ProfileManager::GetHighDriftRecord);
}
