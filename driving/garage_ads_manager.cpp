/*
 * Runs two independent advert flows on one set of scene references. A rewarded request stores its
 * reward id, and the listener opened at start passes that id to the payout once the advert has
 * been watched to its end. The native card runs as a loop: load, show on arrival, count down, load
 * again. Teardown detaches the callbacks that point back into this component.
 */
#include "driving/garage_ads_manager.h"

#include "driving/required_refs.h"
#include "driving/rewarded_ad_link.h"
#include "flow/coin_manager.h"
#include "garage/sporti_manager.h"
#include "platform/text_shaper.h"

std::vector<std::string> GarageAds_Manager::MissingReferences() const {
    return required_refs::Unset({{"Mmanager", static_cast<bool>(Mmanager)},
                                 {"Waiting_Menu", static_cast<bool>(Waiting_Menu)},
                                 {"Social_Obj", static_cast<bool>(Social_Obj)},
                                 {"Ads_obj", static_cast<bool>(Ads_obj)},
                                 {"AdsTitle", static_cast<bool>(AdsTitle)},
                                 {"AdsDescription", static_cast<bool>(AdsDescription)},
                                 {"icon", static_cast<bool>(icon)},
                                 {"AdsBtn", static_cast<bool>(AdsBtn)},
                                 {"AdsBtnText", static_cast<bool>(AdsBtnText)}});
}

void GarageAds_Manager::Start() {
    // Returning here leaves `listener` null, and Show_RewardedAd takes that null as the sign that
    // adverts are off.
    if (!required_refs::ReportMissing(*this, "GarageAds_Manager", MissingReferences(), "the garage's adverts stay off")) return;
    // The lambda reads CurrentRiward_ID when the advert closes, not now, so this one listener
    // serves all the reward ids.
    listener = rewarded_ads::Open(APP_ID, Riward_AdID,
                                  rewarded_ads::OverlayHandlers(Waiting_Menu, [this] { RewardedAd_Collect(CurrentRiward_ID); },
                                                                [this] { Mmanager->ShowError(rewarded_ads::kClosedEarly); }));
    LoadNativeAd();
}

void GarageAds_Manager::OnDestroy() {
    rewarded_ads::Close(Riward_AdID, listener);
    // The button's click handler also holds the advert, so dropping our pointer alone might not
    // end it; its callback captures `this` and has to be cleared.
    if (native) native->onLoaded = nullptr;
    if (AdsBtn) AdsBtn->onClick.RemoveAllListeners();
}

void GarageAds_Manager::Show_RewardedAd(int Ad_ID) {
    if (!listener) return;
    // Stored before the request, because the close callback pays out whatever id it finds here.
    CurrentRiward_ID = Ad_ID;
    rewarded_ads::Request(Riward_AdID, Waiting_Menu);
}

void GarageAds_Manager::RewardedAd_Collect(int Ad_ID) {
    if (!MissingReferences().empty()) return;
    switch (Ad_ID) {
        case kCoins: Mmanager->coinmanager->AdCoin(kAdCoins); break;
        case kProAirSuspension:
        case kSimpleAirSuspension:
            // The reward id is passed on unchanged as the mode, so ids 1 and 2 must keep the
            // meaning SetPenumaticMode gives them.
            if (auto shop = FindObjectOfType<SportiManager>()) shop->SetPenumaticMode(Ad_ID);
            break;
        case kSecondCity: Mmanager->Set_City2_Unlock(); break;
        default: break;
    }
}

void GarageAds_Manager::LoadNativeAd() {
    if (!MissingReferences().empty()) return;
    // The placeholder returns before the load starts, so it fills the gap for as long as no advert
    // arrives.
    Social_Obj->SetActive(true);
    Ads_obj->SetActive(false);
    // A late load of the replaced advert would otherwise run OnNativeLoaded while `native` already
    // points to the new one, which may not be loaded yet.
    if (native) native->onLoaded = nullptr;
    native = NativeAd::Create(NativeBanner_AdID);
    native->onLoaded = [this] { OnNativeLoaded(); };
    native->Load();
}

void GarageAds_Manager::OnNativeLoaded() {
    Social_Obj->SetActive(false);
    Ads_obj->SetActive(true);
    icon->texture = native->icon();
    // The network sends typed text; the screen draws it as stored.
    AdsTitle->text = TextShaper::Shape(native->advertiser());
    AdsDescription->text = TextShaper::Shape(native->headline());
    AdsBtnText->text = TextShaper::Shape(native->callToAction());
    // The button reports on the advert shown now, once per press: the listener of an
    // earlier card goes with that card.
    AdsBtn->onClick.RemoveAllListeners();
    // The lambda holds its own share of the advert, so a click counts for the card on screen even
    // if `native` has moved on.
    AdsBtn->onClick.AddListener([shownAdvert = native] { shownAdvert->RecordClick(); });
    native->RecordImpression();
    // The countdown starts only once a card is showing, so its 50 seconds are display time and
    // exclude the loading.
    StartCoroutine(NativeAdChangeTimer(kNativeRefreshSeconds));
}

Routine GarageAds_Manager::NativeAdChangeTimer(int duration) {
    int left = duration;
    // A duration of 50 logs 50 down to 1 with a one-second wait after each; zero or less reloads
    // at once.
    while (left > 0) {
        Debug::Log("Time remaining: " + std::to_string(left));
        co_await Wait(1.0f);
        --left;
    }
    Debug::Log("Timer finished!");
    LoadNativeAd();
}

void GarageAds_Manager::Describe(TypeBuilder<GarageAds_Manager>& t) {
    t.Field("Mmanager", &GarageAds_Manager::Mmanager);
    t.Field("Waiting_Menu", &GarageAds_Manager::Waiting_Menu);
    t.Field("CurrentRiward_ID", &GarageAds_Manager::CurrentRiward_ID);
    t.Field("APP_ID", &GarageAds_Manager::APP_ID);
    t.Field("Riward_AdID", &GarageAds_Manager::Riward_AdID);
    t.Field("NativeBanner_AdID", &GarageAds_Manager::NativeBanner_AdID);
    t.Field("Social_Obj", &GarageAds_Manager::Social_Obj);
    t.Field("Ads_obj", &GarageAds_Manager::Ads_obj);
    t.Field("AdsTitle", &GarageAds_Manager::AdsTitle);
    t.Field("AdsDescription", &GarageAds_Manager::AdsDescription);
    t.Field("icon", &GarageAds_Manager::icon);
    t.Field("AdsBtn", &GarageAds_Manager::AdsBtn);
    t.Field("AdsBtnText", &GarageAds_Manager::AdsBtnText);
    t.Op("Show_RewardedAd", &GarageAds_Manager::Show_RewardedAd);
    t.Op("RewardedAd_Collect", &GarageAds_Manager::RewardedAd_Collect);
    t.Op("LoadNativeAd", &GarageAds_Manager::LoadNativeAd);
}
