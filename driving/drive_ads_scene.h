#pragma once
// The free-drive cities' rewarded adverts: a free repair (0) and the drift total converted
// at five times the plain rate (1).
#include <memory>
#include <string>
#include <vector>

#include "driving/damage_manager.h"
#include "driving/drift_manager.h"
#include "platform/ads.h"
#include "platform/engine.h"

class DriveAds_Scene : public Behaviour {
public:
    static constexpr int kRepair = 0;
    static constexpr int kDriftConversion = 1;

    Ref<::Damage_Manager> Damage_Manager;
    Ref<::Drift_Manager> Drift_Manager;
    Ref<GameObject> Waiting_Menu;
    Ref<GameObject> ErrorDialog;  // with a text child
    int CurrentRiward_ID = 0;
    std::string APP_ID = Advertising::Identifier(AdSlot::Application);
    std::string Riward_AdID = Advertising::Identifier(AdSlot::CityRewarded);
    std::shared_ptr<RewardedAdListener> listener;

    // The fields above it cannot work without that are unset (none in sound content).
    std::vector<std::string> MissingReferences() const;

    void Start() override;
    void OnDestroy() override;

    void Show_RewardedAd(int Ad_ID);
    void RewardedAd_Collect(int Ad_ID);
    void ShowError(std::string text);
    Routine DisableError();

    static void Describe(TypeBuilder<DriveAds_Scene>& t);
};
