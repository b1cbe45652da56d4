#pragma once
// The pseudo-object `Ads` of target expressions: the session's advert network.
//   Ads.showing       bool: a rewarded advert covers the screen
//   Ads.shown         rewarded adverts shown since the session started
//   Ads.impressions   native advert impressions reported
//   Ads.clicks        native advert clicks reported
// Read-only.
#include <functional>
#include <string>

#include "app/script/value_text.h"

namespace app::script {

// `rest` is the expression after "Ads". Throws ScriptError for a field it does not know.
std::function<Reading()> AdsReading(const std::string& rest);

}  // namespace app::script
