#pragma once
// The garage's adverts: rewarded adverts for coins, for the air suspension's counted views
// and for the second city, and the native advert card that is refreshed every 50 seconds.
#include <memory>
#include <string>
#include <vector>

#include "flow/menumanager.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/engine/ui.h"

class GarageAds_Manager : public Behaviour {
public:
    // Reward ids, as the offers in the scene and the air-suspension panel pass them.
    static constexpr int kCoins = 0;
    static constexpr int kProAirSuspension = 1;
    static constexpr int kSimpleAirSuspension = 2;
    static constexpr int kSecondCity = 3;
    static constexpr int kAdCoins = 500;
    static constexpr int kNativeRefreshSeconds = 50;

    Ref<Menumanager> Mmanager;
    Ref<GameObject> Waiting_Menu;
    int CurrentRiward_ID = 0;
    std::string APP_ID = Advertising::Identifier(AdSlot::Application);
    std::string Riward_AdID = Advertising::Identifier(AdSlot::GarageRewarded);
    std::string NativeBanner_AdID = Advertising::Identifier(AdSlot::GarageNative);
    Ref<GameObject> Social_Obj;  // stands in the card's place while no native advert is loaded
    Ref<GameObject> Ads_obj;     // the native advert card
    Ref<Text> AdsTitle;
    Ref<Text> AdsDescription;
    Ref<RawImage> icon;
    Ref<Button> AdsBtn;
    Ref<Text> AdsBtnText;
    std::shared_ptr<NativeAd> native;
    std::shared_ptr<RewardedAdListener> listener;

    // The fields above it cannot work without that are unset (none in sound content).
    std::vector<std::string> MissingReferences() const;

    void Start() override;
    void OnDestroy() override;

    void Show_RewardedAd(int Ad_ID);
    void RewardedAd_Collect(int Ad_ID);
    void LoadNativeAd();
    Routine NativeAdChangeTimer(int duration);

    static void Describe(TypeBuilder<GarageAds_Manager>& t);

private:
    void OnNativeLoaded();
};
