/*
 * Grants what the parking level's rewarded adverts promise. A request records the reward id, and
 * the listener's close callback reads it back to choose between extra coins and the continuation
 * of a failed level; an early close shows the error dialog instead. Both grants check the
 * references again, since each is also registered as an operation and can be called without the
 * listener.
 */
#include "driving/parking_ads_scene.h"

#include "driving/ad_message.h"
#include "driving/required_refs.h"
#include "driving/rewarded_ad_link.h"
#include "flow/coin_credit.h"
#include "platform/coin_ledger.h"

std::vector<std::string> ParkingAds_Scene::MissingReferences() const {
    return required_refs::Unset({{"lvlManager", static_cast<bool>(lvlManager)},
                                 {"timer", static_cast<bool>(timer)},
                                 {"GPmanager", static_cast<bool>(GPmanager)},
                                 {"RewardAdMenu", static_cast<bool>(RewardAdMenu)},
                                 {"Waiting_Menu", static_cast<bool>(Waiting_Menu)},
                                 {"ErrorDialog", static_cast<bool>(ErrorDialog)}});
}

void ParkingAds_Scene::Start() {
    if (!required_refs::ReportMissing(*this, "ParkingAds_Scene", MissingReferences(), "the level's adverts stay off")) return;
    listener = rewarded_ads::Open(APP_ID, Riward_AdID,
                                  rewarded_ads::OverlayHandlers(Waiting_Menu, [this] { RewardedAd_Collect(CurrentRiward_ID); },
                                                                [this] { ShowError(rewarded_ads::kClosedEarly); }));
}

// Close accepts a null listener, so this also works when Start stopped at a missing reference.
void ParkingAds_Scene::OnDestroy() { rewarded_ads::Close(Riward_AdID, listener); }

void ParkingAds_Scene::Show_RewardedAd(int Ad_ID) {
    if (!listener) return;
    // Must precede the request: the close callback carries no id of its own and uses this one.
    CurrentRiward_ID = Ad_ID;
    rewarded_ads::Request(Riward_AdID, Waiting_Menu);
}

void ParkingAds_Scene::RewardedAd_Collect(int Ad_ID) {
    if (!MissingReferences().empty()) return;
    // Ids other than 0 and 1 grant nothing.
    if (Ad_ID == kExtraReward) AddLevelRiwared();
    else if (Ad_ID == kContinue) CollAndTimeRiwared();
}

void ParkingAds_Scene::AddLevelRiwared() {
    if (!MissingReferences().empty()) return;
    // Hidden before the level is looked up, so the offer goes away even when there is no current
    // level.
    RewardAdMenu->SetActive(false);
    const auto level = lvlManager->CurrentLevel();
    if (!level) return;
    // The level is a zero-based index, so levelReward needs an entry for each level; the ledger
    // text adds 1, which makes index 0 "parking level 1".
    const int reward = lvlManager->levelReward[static_cast<size_t>(*level)];
    LedgerSource source("AddLevelRiwared", "parking level " + std::to_string(*level + 1) + " after the advert");
    // Integer division drops the remainder: a reward of 1000 credits 333 here and the panel shows
    // 1333. Only the third is credited, since the text also counts the base reward. A reward below
    // 3 credits nothing.
    saved_record::CreditCoins(reward / 3);
    if (lvlManager->RewardValue) lvlManager->RewardValue->text = std::to_string(reward + reward / 3);
}

void ParkingAds_Scene::CollAndTimeRiwared() {
    if (!MissingReferences().empty()) return;
    if (lvlManager->LevelFaild) {
        // The time check comes first, so a level with both flags set gets its 11 seconds and
        // AdColision is not called.
        if (lvlManager->TimeEnd) timer->AddTimes(kExtraSeconds);
        else if (lvlManager->EndColision) lvlManager->AdColision(0);
    }
    // Runs whichever branch was taken, even for a level that has not failed. A kinematic body
    // ignores forces, so without this line it could not be driven by physics again.
    GPmanager->RD->isKinematic = false;
}

void ParkingAds_Scene::ShowError(std::string text) {
    // The dialog is tested alone because ShowError can be called as an operation before or without
    // a successful Start; without a dialog the message is dropped.
    if (!ErrorDialog) return;
    rewarded_ads::ShowMessage(*this, ErrorDialog, text, DisableError());
}

// Real time: the success panel that offers the extra reward pauses the game, and a scaled
// second would never pass there.
Routine ParkingAds_Scene::DisableError() { return rewarded_ads::ShowDialog(ErrorDialog, true); }

void ParkingAds_Scene::Describe(TypeBuilder<ParkingAds_Scene>& t) {
    t.Field("lvlManager", &ParkingAds_Scene::lvlManager);
    t.Field("timer", &ParkingAds_Scene::timer);
    t.Field("GPmanager", &ParkingAds_Scene::GPmanager);
    t.Field("RewardAdMenu", &ParkingAds_Scene::RewardAdMenu);
    t.Field("Waiting_Menu", &ParkingAds_Scene::Waiting_Menu);
    t.Field("ErrorDialog", &ParkingAds_Scene::ErrorDialog);
    t.Field("CurrentRiward_ID", &ParkingAds_Scene::CurrentRiward_ID);
    t.Field("APP_ID", &ParkingAds_Scene::APP_ID);
    t.Field("Riward_AdID", &ParkingAds_Scene::Riward_AdID);
    t.Op("Show_RewardedAd", &ParkingAds_Scene::Show_RewardedAd);
    t.Op("RewardedAd_Collect", &ParkingAds_Scene::RewardedAd_Collect);
    t.Op("AddLevelRiwared", &ParkingAds_Scene::AddLevelRiwared);
    t.Op("CollAndTimeRiwared", &ParkingAds_Scene::CollAndTimeRiwared);
    t.Op("ShowError", &ParkingAds_Scene::ShowError);
}
