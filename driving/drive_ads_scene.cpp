/*
 * Opens the city scene's rewarded advert and passes its reward on. Start registers the handlers,
 * Show_RewardedAd notes the reward id and requests the advert, and the collect handler gives that
 * id to RewardedAd_Collect, which calls the damage or drift manager. When Start finds a reference
 * unset, listener stays empty and requests are dropped.
 */
#include "driving/drive_ads_scene.h"

#include "driving/ad_message.h"
#include "driving/required_refs.h"
#include "driving/rewarded_ad_link.h"

namespace {
// Damage_Manager.RepairBtn: any id but the paid one (1) repairs for free.
constexpr int kFreeRepair = 2;
// Drift_Manager.ScoreChangeManager: five times the plain yield.
constexpr int kAdvertConversion = 2;
}  // namespace

std::vector<std::string> DriveAds_Scene::MissingReferences() const {
    return required_refs::Unset({{"Damage_Manager", static_cast<bool>(Damage_Manager)},
                                 {"Drift_Manager", static_cast<bool>(Drift_Manager)},
                                 {"Waiting_Menu", static_cast<bool>(Waiting_Menu)},
                                 {"ErrorDialog", static_cast<bool>(ErrorDialog)}});
}

void DriveAds_Scene::Start() {
    if (!required_refs::ReportMissing(*this, "DriveAds_Scene", MissingReferences(), "the city's adverts stay off")) return;
    // Both handlers capture this, so they must not run once the object is destroyed. The id is
    // read when the reward arrives, so a later request's id replaces an earlier one.
    listener = rewarded_ads::Open(APP_ID, Riward_AdID,
                                  rewarded_ads::OverlayHandlers(Waiting_Menu, [this] { RewardedAd_Collect(CurrentRiward_ID); },
                                                                [this] { ShowError(rewarded_ads::kClosedEarly); }));
}

void DriveAds_Scene::OnDestroy() { rewarded_ads::Close(Riward_AdID, listener); }

void DriveAds_Scene::Show_RewardedAd(int Ad_ID) {
    if (!listener) return;
    CurrentRiward_ID = Ad_ID;
    rewarded_ads::Request(Riward_AdID, Waiting_Menu);
}

void DriveAds_Scene::RewardedAd_Collect(int Ad_ID) {
    // Describe also exposes this method, so it can be reached without Start having passed its own
    // check.
    if (!MissingReferences().empty()) return;
    // For id 1, a drift total of 1000 gives 1000 × 1.7 ÷ 100 = 17 plain coins, paid as 85. An
    // unknown id pays nothing.
    if (Ad_ID == kRepair) Damage_Manager->RepairBtn(kFreeRepair);
    else if (Ad_ID == kDriftConversion) Drift_Manager->ScoreChangeManager(kAdvertConversion);
}

void DriveAds_Scene::ShowError(std::string text) {
    if (!ErrorDialog) return;
    rewarded_ads::ShowMessage(*this, ErrorDialog, text, DisableError());
}

Routine DriveAds_Scene::DisableError() { return rewarded_ads::ShowDialog(ErrorDialog, false); }

void DriveAds_Scene::Describe(TypeBuilder<DriveAds_Scene>& t) {
    t.Field("Damage_Manager", &DriveAds_Scene::Damage_Manager);
    t.Field("Drift_Manager", &DriveAds_Scene::Drift_Manager);
    t.Field("Waiting_Menu", &DriveAds_Scene::Waiting_Menu);
    t.Field("ErrorDialog", &DriveAds_Scene::ErrorDialog);
    t.Field("CurrentRiward_ID", &DriveAds_Scene::CurrentRiward_ID);
    t.Field("APP_ID", &DriveAds_Scene::APP_ID);
    t.Field("Riward_AdID", &DriveAds_Scene::Riward_AdID);
    t.Op("Show_RewardedAd", &DriveAds_Scene::Show_RewardedAd);
    t.Op("RewardedAd_Collect", &DriveAds_Scene::RewardedAd_Collect);
    t.Op("ShowError", &DriveAds_Scene::ShowError);
}
