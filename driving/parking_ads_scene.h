#pragma once
// The parking level's rewarded adverts: a further third of the level's reward on the
// success panel (0), and a continuation of a failed level (1).
#include <memory>
#include <string>
#include <vector>

#include "flow/gameplay_manager.h"
#include "flow/level_manager.h"
#include "flow/level_timer.h"
#include "platform/ads.h"
#include "platform/engine.h"

class ParkingAds_Scene : public Behaviour {
public:
    static constexpr int kExtraReward = 0;
    static constexpr int kContinue = 1;
    // Seconds a timed level gets back.
    static constexpr float kExtraSeconds = 11.0f;

    Ref<LevelManager> lvlManager;
    Ref<LevelTimer> timer;
    Ref<GameplayManager> GPmanager;
    Ref<GameObject> RewardAdMenu;  // the offer of the extra reward
    Ref<GameObject> Waiting_Menu;
    Ref<GameObject> ErrorDialog;  // with a text child
    int CurrentRiward_ID = 0;
    std::string APP_ID = Advertising::Identifier(AdSlot::Application);
    std::string Riward_AdID = Advertising::Identifier(AdSlot::ParkingRewarded);
    std::shared_ptr<RewardedAdListener> listener;

    // The fields above it cannot work without that are unset (none in sound content).
    std::vector<std::string> MissingReferences() const;

    void Start() override;
    void OnDestroy() override;

    void Show_RewardedAd(int Ad_ID);
    void RewardedAd_Collect(int Ad_ID);
    void AddLevelRiwared();
    void CollAndTimeRiwared();
    void ShowError(std::string text);
    Routine DisableError();

    static void Describe(TypeBuilder<ParkingAds_Scene>& t);
};
