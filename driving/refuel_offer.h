#pragma once
// The refuel panel's two ways to fill an empty tank: a rewarded advert on the city's
// placement, or coins. Either leaves the refuel pending in the saved record, and ShowAd
// fills the tank on the next frame.
#include <memory>
#include <string>
#include <vector>

#include "driving/drive_ads_scene.h"
#include "platform/ads.h"
#include "platform/engine.h"

class RefuelOffer : public Behaviour {
public:
    Ref<GameObject> Waiting_Menu;
    Ref<GameObject> ErrorDialog;  // with a text child
    // The city's own advert component, where there is one: it hears the same placement and
    // must grant nothing for a refuel advert.
    Ref<DriveAds_Scene> DriveAds;
    int FuelPrice = 0;  // coins
    std::string APP_ID = Advertising::Identifier(AdSlot::Application);
    std::string Riward_AdID = Advertising::Identifier(AdSlot::CityRewarded);
    std::shared_ptr<RewardedAdListener> listener;

    // The fields above it cannot work without that are unset (none in sound content).
    std::vector<std::string> MissingReferences() const;

    void Start() override;
    void OnDestroy() override;

    void ShowRefuelAd();
    void BuyFuel();

    static void Describe(TypeBuilder<RefuelOffer>& t);

private:
    void Refuel();
    void ShowMessage(const std::string& text);
    // Set while the advert on screen is this offer's: the placement's next close is its.
    bool showing_ = false;
};
