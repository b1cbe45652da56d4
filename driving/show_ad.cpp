/*
 * Polls the saved record each frame and turns a pending refuel into a full tank, so whoever grants
 * it needs no link to the fuel system.
 */
#include "driving/show_ad.h"

#include "driving/required_refs.h"
#include "flow/saved_record.h"

namespace {
constexpr int kRewardPending = 3;
constexpr int kNoReward = 2;
}  // namespace

std::vector<std::string> ShowAd::MissingReferences() const {
    return required_refs::Unset({{"FuellSys", static_cast<bool>(FuellSys)}, {"ADpanell", static_cast<bool>(ADpanell)}});
}

void ShowAd::Start() {
    required_refs::ReportMissing(*this, "ShowAd", MissingReferences(), "a refuel stays pending until it has them");
}

void ShowAd::Update() {
    if (!FuellSys || !ADpanell) return;
    if (Prefs::GetInt(saved_record::kFuelReward) != kRewardPending) return;
    FuellSys->FullFuel();
    ADpanell->SetActive(false);
    // Clears the mark after use; otherwise the tank would be refilled on every frame.
    Prefs::SetInt(saved_record::kFuelReward, kNoReward);
}

void ShowAd::Describe(TypeBuilder<ShowAd>& t) {
    t.Field("FuellSys", &ShowAd::FuellSys);
    t.Field("ADpanell", &ShowAd::ADpanell);
}
