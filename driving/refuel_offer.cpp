/*
 * Sells a full tank for an advert or for coins, without touching the fuel system: both ways end in
 * Refuel, which writes a pending mark to the saved record. The city's component can hear the same
 * placement, so `showing_` tells this offer which close is its own, and the city's stored reward
 * id is overwritten before each request. Both controls need the listener that Start opens.
 */
#include "driving/refuel_offer.h"

#include "driving/ad_message.h"
#include "driving/required_refs.h"
#include "driving/rewarded_ad_link.h"
#include "flow/saved_record.h"
#include "platform/coin_ledger.h"
#include "platform/secure_prefs.h"

namespace {
constexpr const char* kNotEnoughCoins = "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ";
// Must equal the pending value ShowAd polls for; with a different number the refuel would be paid
// for and never applied.
constexpr int kRefuelPending = 3;
// A reward id the city's table has no entry for.
constexpr int kNoCityReward = -1;
}  // namespace

std::vector<std::string> RefuelOffer::MissingReferences() const {
    return required_refs::Unset({{"Waiting_Menu", static_cast<bool>(Waiting_Menu)}, {"ErrorDialog", static_cast<bool>(ErrorDialog)}});
}

void RefuelOffer::Start() {
    if (!required_refs::ReportMissing(*this, "RefuelOffer", MissingReferences(), "the refuel panel's controls stay off")) return;
    // The city's component already logs the placement's errors and shows the early close.
    listener = rewarded_ads::Open(APP_ID, Riward_AdID,
                                  {[this](const std::string&) { Waiting_Menu->SetActive(false); },
                                   [this](const RewardedAdResult& result) {
                                       Waiting_Menu->SetActive(false);
                                       // Reads and clears the mark in one step, so one shown
                                       // advert gives at most one refuel, and the close of another
                                       // component's advert on this placement is ignored.
                                       if (!std::exchange(showing_, false)) return;
                                       if (result.earned) Refuel();
                                       else if (!DriveAds) ShowMessage(rewarded_ads::kClosedEarly);
                                   },
                                   [this](const std::string& placement, const std::string& reason) {
                                       Waiting_Menu->SetActive(false);
                                       if (!DriveAds) rewarded_ads::LogError(placement, reason);
                                   }});
}

void RefuelOffer::OnDestroy() { rewarded_ads::Close(Riward_AdID, listener); }

void RefuelOffer::ShowRefuelAd() {
    if (!listener) return;
    // Done before the request, so that the city's own close handler finds an id it grants nothing
    // for.
    if (DriveAds) DriveAds->CurrentRiward_ID = kNoCityReward;
    // Request returns false when no advert is loaded; the mark then stays clear and a later close
    // is not taken for ours.
    showing_ = rewarded_ads::Request(Riward_AdID, Waiting_Menu);
}

void RefuelOffer::BuyFuel() {
    if (!listener) return;
    const int coins = SecurePrefs::GetInt(saved_record::kCoins);
    // Exactly the price is enough: with a price of 200, 200 coins buy the tank and leave 0.
    if (coins < FuelPrice) {
        ShowMessage(kNotEnoughCoins);
        return;
    }
    {
        // The inner block ends the source right after the deduction, so it covers this one change
        // of the coins.
        LedgerSource source("BuyFuel", "a full tank");
        SecurePrefs::SetInt(saved_record::kCoins, coins - FuelPrice);
    }
    Refuel();
}

// A mark, not a count: two refuels before ShowAd runs still give one fill. It stays in the record
// until ShowAd uses it.
void RefuelOffer::Refuel() { Prefs::SetInt(saved_record::kFuelReward, kRefuelPending); }

void RefuelOffer::ShowMessage(const std::string& text) {
    rewarded_ads::ShowMessage(*this, ErrorDialog, text, rewarded_ads::ShowDialog(ErrorDialog, false));
}

void RefuelOffer::Describe(TypeBuilder<RefuelOffer>& t) {
    t.Field("Waiting_Menu", &RefuelOffer::Waiting_Menu);
    t.Field("ErrorDialog", &RefuelOffer::ErrorDialog);
    t.Field("DriveAds", &RefuelOffer::DriveAds);
    t.Field("FuelPrice", &RefuelOffer::FuelPrice);
    t.Field("APP_ID", &RefuelOffer::APP_ID);
    t.Field("Riward_AdID", &RefuelOffer::Riward_AdID);
    t.Op("ShowRefuelAd", &RefuelOffer::ShowRefuelAd);
    t.Op("BuyFuel", &RefuelOffer::BuyFuel);
}
