/*
 * Turns the text after `Ads` into a function that reads one figure from the current advert
 * network. The field name is checked when the function is made, but the network is looked up at
 * each call, so a wrong name fails early and a missing network fails only on reading.
 */
#include "app/script/advert_probe.h"

#include "app/script/script_error.h"
#include "runtime/ads/advert_network.h"

namespace app::script {

namespace {
const runtime::ads::AdvertNetwork& Network() {
    auto* network = runtime::ads::AdvertNetwork::TryCurrent();
    if (network == nullptr) throw ScriptError("Ads: no advert network in this session");
    return *network;
}

Reading Count(int value) { return Reading{ValueKind::Int, static_cast<long long>(value)}; }
}  // namespace

std::function<Reading()> AdsReading(const std::string& rest) {
    if (rest == ".showing") return [] { return Reading{ValueKind::Bool, Network().showing()}; };
    if (rest == ".shown") return [] { return Count(Network().shownCount()); };
    if (rest == ".impressions") return [] { return Count(Network().impressions()); };
    if (rest == ".clicks") return [] { return Count(Network().clicks()); };
    throw ScriptError("Ads has showing, shown, impressions and clicks, not " + (rest.empty() ? std::string("nothing") : rest));
}

}  // namespace app::script
