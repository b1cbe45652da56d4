// The profile panel: first-visit defaults, saving a name and a picture, closing unsaved.
#include "flow/profile_manager.h"

#include <gtest/gtest.h>

#include "flow/saved_record.h"
#include "garage_fixture.h"

namespace flow_test {
namespace {

class ProfileTest : public ::testing::Test {
protected:
    // Only the storage is set up here. The panel is built by Open, which leaves a test room to
    // write a saved record first.
    void SetUp() override {
        storage.Install();
    }
    // Builds the panel by hand and starts it. It can be called again within a test: `profile` then
    // points at the new object.
    void Open() {
        auto object = std::make_shared<GameObject>("Profile");
        profile = Attach<ProfileManager>(object);
        auto panel = Child(object, "ProfilePanel");
        // Closed at the start, as the player finds it; the tests open it with action 0.
        panel->SetActive(false);
        profile->ProfileMenu = panel->self();
        profile->UITouchTrigger = Child(object, "TouchArea")->self();
        profile->UserName = Attach<InputField>(Child(panel, "NameField"));
        profile->PlayerName = Attach<Text>(Child(object, "PlayerName"));
        profile->Drift_RecordText = Attach<Text>(Child(object, "DriftRecord"));
        profile->UIProfileImage = Attach<Image>(Child(object, "Picture"));
        profile->CurrentProfileImage = Attach<Image>(Child(panel, "Chooser"));
        // Four pictures make 0 to 3 the valid ids, the range the last test steps out of on both
        // sides.
        for (int i = 0; i < 4; ++i) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = "Face" + std::to_string(i);
            profile->ProfileImages.push_back(sprite);
        }
        // The references are filled in before the scene is activated, so the component finds them
        // when it starts. After the frame the saved record is on show.
        engine.ActivateScene(Scene{"Garage", 2}, {object});
        engine.Frame(1.0 / 60.0);
    }
    // The picture outside the panel, which changes on saving; Chooser below follows each choice
    // made inside it.
    std::string Shown() const { return profile->UIProfileImage->sprite->name; }
    std::string Chooser() const { return profile->CurrentProfileImage->sprite->name; }

    runtime::Engine engine;
    TempFolder folder;
    // Needs the path from `folder`, so the order of these two members matters.
    runtime::Storage storage{folder.path()};
    Ref<ProfileManager> profile;
};

TEST_F(ProfileTest, FreshRecordGetsTheDefaultNameAndAZeroDriftRecordAtOnce) {
    Open();
    EXPECT_EQ(Prefs::GetString(saved_record::kUserName), "Torvel 2");
    // Checked apart from the value, because reading 0 alone would not prove that the zero was
    // stored.
    EXPECT_TRUE(SecurePrefs::HasKey(saved_record::kBestDrift));
    EXPECT_EQ(SecurePrefs::GetInt(saved_record::kBestDrift), 0);
    EXPECT_EQ(profile->PlayerName->text, "Torvel 2");
    EXPECT_EQ(profile->Drift_RecordText->text, "0");
    EXPECT_EQ(Shown(), "Face0");
    EXPECT_FALSE(Prefs::HasKey(saved_record::kProfileImage)) << "the picture is saved only by the panel";
}

TEST_F(ProfileTest, SavedRecordIsShownAsStored) {
    // Written before Open, since the record is read while the panel starts.
    Prefs::SetString(saved_record::kUserName, "Arash");
    Prefs::SetInt(saved_record::kProfileImage, 2);
    SecurePrefs::SetInt(saved_record::kBestDrift, 8125);
    Open();
    EXPECT_EQ(profile->PlayerName->text, "Arash");
    EXPECT_EQ(profile->Drift_RecordText->text, "8125");
    EXPECT_EQ(Shown(), "Face2");
    EXPECT_EQ(Chooser(), "Face2");
}

TEST_F(ProfileTest, SavingATypedNameAndPictureStoresBothAndClosesThePanel) {
    Open();
    // The argument is an action: 0 opens the panel, 1 closes it without saving and 3 saves and
    // closes. The touch area is switched off while the panel is open and comes back when it
    // closes.
    profile->ProfileMenuManager(0);
    EXPECT_TRUE(profile->ProfileMenu->activeSelf());
    EXPECT_FALSE(profile->UITouchTrigger->activeSelf());
    profile->UserName->SetText("Sara");
    // This 3 is a picture id, the last of the four; the 3 on the next line is the save action.
    profile->ProfileChange(3);
    profile->ProfileMenuManager(3);
    EXPECT_EQ(Prefs::GetString(saved_record::kUserName), "Sara");
    EXPECT_EQ(profile->PlayerName->text, "Sara");
    EXPECT_EQ(Prefs::GetInt(saved_record::kProfileImage), 3);
    EXPECT_EQ(Shown(), "Face3");
    // The typed text is cleared after saving, so the next save with nothing typed counts as an
    // empty name.
    EXPECT_EQ(profile->UserName->text(), "");
    EXPECT_FALSE(profile->ProfileMenu->activeSelf());
    EXPECT_TRUE(profile->UITouchTrigger->activeSelf());
}

TEST_F(ProfileTest, SavingWithAnEmptyNameKeepsTheSavedNameOrFallsBack) {
    struct Case {
        const char* saved;  // nullptr: no name was ever saved
        const char* expected;
    };
    for (const Case c : {Case{"Arash", "Arash"}, Case{nullptr, "Dunecrest"}}) {
        SCOPED_TRACE(c.expected);
        Open();
        // The record is changed after Open on purpose. Opening on a fresh record stores "Torvel 2"
        // itself, so the key must be deleted afterwards to reach the state with no name. The
        // fallback on saving, "Dunecrest", is a different name from that first default.
        if (c.saved) Prefs::SetString(saved_record::kUserName, c.saved);
        else Prefs::DeleteKey(saved_record::kUserName);
        profile->ProfileMenuManager(3);
        EXPECT_EQ(profile->PlayerName->text, c.expected);
        EXPECT_EQ(Prefs::GetString(saved_record::kUserName), c.expected);
    }
}

TEST_F(ProfileTest, ClosingWithoutSavingKeepsTheSavedPicture) {
    Prefs::SetInt(saved_record::kProfileImage, 1);
    Open();
    profile->ProfileMenuManager(0);
    EXPECT_EQ(Chooser(), "Face1") << "the chooser opens on the saved picture";
    profile->ProfileChange(2);
    EXPECT_EQ(Chooser(), "Face2");
    // Action 1 drops picture 2: neither the shown picture nor the stored id moves from 1.
    profile->ProfileMenuManager(1);
    EXPECT_EQ(Shown(), "Face1");
    EXPECT_EQ(Prefs::GetInt(saved_record::kProfileImage), 1);
    // An unknown action must leave the panel as it is, here closed.
    profile->ProfileMenuManager(7);  // not an action
    EXPECT_FALSE(profile->ProfileMenu->activeSelf());
}

TEST_F(ProfileTest, SavedPictureOutsideTheListIsShownAsTheNearestWithALogLine) {
    // With ids 0 to 3, a stored 9 is brought down to 3 and a choice of -1 is brought up to 0.
    Prefs::SetInt(saved_record::kProfileImage, 9);
    Open();
    EXPECT_EQ(Shown(), "Face3");
    EXPECT_EQ(LogLinesContaining("Profile picture 9"), 1);
    profile->ProfileChange(-1);
    EXPECT_EQ(profile->ProfImageId, 0) << "only a picture that exists can be saved";
}

}  // namespace
}  // namespace flow_test
