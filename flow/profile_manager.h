#pragma once
// The garage's profile panel: display name, profile picture and best drift record.
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/ui.h"

class ProfileManager : public Behaviour {
public:
    Ref<InputField> UserName;
    int ProfImageId = 0;  // chosen in the panel, saved only when the panel is saved
    Ref<Text> PlayerName;
    Ref<Text> Drift_RecordText;
    Ref<Image> UIProfileImage;
    Ref<Image> CurrentProfileImage;
    std::vector<std::shared_ptr<Sprite>> ProfileImages;
    Ref<GameObject> ProfileMenu;
    Ref<GameObject> UITouchTrigger;

    // Refreshes from the saved record, so the name and record keys exist from the first visit.
    void Awake() override;
    // 0 open, 1 close, 2 refresh, 3 save and close; other values do nothing.
    void ProfileMenuManager(int num);
    void ProfileChange(int num);
    void GetHighDriftRecord();

    static void Describe(TypeBuilder<ProfileManager>& t);

private:
    void Open();
    void Close();
    void Refresh();
    void Save();
    // A picture index from the saved record, brought into the list's range.
    int PictureInRange(int index) const;
};
