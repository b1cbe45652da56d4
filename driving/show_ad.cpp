#include "driving/show_ad.h"

#include "flow/saved_record.h"

namespace {
constexpr int kRewardPending = 3;
constexpr int kNoReward = 2;
}  // namespace

void ShowAd::Update() {
    if (Prefs::GetInt(saved_record::kFuelReward) != kRewardPending) return;
    FuellSys->FullFuel();
    ADpanell->SetActive(false);
    Prefs::SetInt(saved_record::kFuelReward, kNoReward);
}

void ShowAd::Describe(TypeBuilder<ShowAd>& t) {
    t.Field("FuellSys", &ShowAd::FuellSys);
    t.Field("ADpanell", &ShowAd::ADpanell);
}
