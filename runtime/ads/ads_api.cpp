// The platform's advertising calls, answered by the session's network. Without one (a
// test with no session) nothing ever loads and the identifiers are the defaults.
#include "platform/ads.h"
#include "runtime/ads/advert_network.h"

namespace {
using runtime::ads::AdvertNetwork;

// A native advert with no network: it never loads.
class Unserved final : public NativeAd {
public:
    // Nothing is queued and onLoaded is never called, so loaded() stays false however often a
    // caller asks again.
    void Load() override {}
    bool loaded() const override { return false; }
    std::shared_ptr<Texture> icon() const override { return nullptr; }
    std::string advertiser() const override { return {}; }
    std::string headline() const override { return {}; }
    std::string callToAction() const override { return {}; }
    void RecordImpression() override {}
    void RecordClick() override {}
};
}  // namespace

// A network answers with its own config, where settings may have replaced an id; without one, a
// temporary AdvertConfig gives the built-in ids. The result is a copy, so it outlives that
// temporary.
std::string Advertising::Identifier(AdSlot slot) {
    if (auto* network = AdvertNetwork::TryCurrent()) return network->config().id(slot);
    return runtime::ads::AdvertConfig{}.id(slot);
}

void Advertising::Configure(const std::string& appId) {
    if (auto* network = AdvertNetwork::TryCurrent()) network->Configure(appId);
}

void Advertising::PrepareRewarded(const std::string& placement) {
    if (auto* network = AdvertNetwork::TryCurrent()) network->PrepareRewarded(placement);
}

// False both for a placement with nothing loaded and for a session with no network; the caller
// cannot tell the two apart.
bool Advertising::IsRewardedLoaded(const std::string& placement) {
    auto* network = AdvertNetwork::TryCurrent();
    return network != nullptr && network->IsRewardedLoaded(placement);
}

void Advertising::ShowRewarded(const std::string& placement) {
    if (auto* network = AdvertNetwork::TryCurrent()) network->ShowRewarded(placement);
}

// The network shares ownership of the listener until it is removed. Without a network this
// reference is dropped on return, and a network created later does not know of it.
void Advertising::AddListener(std::shared_ptr<RewardedAdListener> listener) {
    if (auto* network = AdvertNetwork::TryCurrent()) network->AddListener(std::move(listener));
}

void Advertising::RemoveListener(const std::shared_ptr<RewardedAdListener>& listener) {
    if (auto* network = AdvertNetwork::TryCurrent()) network->RemoveListener(listener.get());
}

// Silences the listener for one placement and leaves it registered for the others. The raw pointer
// serves only to compare identity.
void Advertising::RemoveListener(const std::string& placement, const std::shared_ptr<RewardedAdListener>& listener) {
    if (auto* network = AdvertNetwork::TryCurrent()) network->RemoveListener(placement, listener.get());
}

// Both paths give an object, never null. An advert made without a network stays unserved even if a
// network starts afterwards.
std::shared_ptr<NativeAd> NativeAd::Create(const std::string& placement) {
    if (auto* network = AdvertNetwork::TryCurrent()) return network->CreateNative(placement);
    return std::make_shared<Unserved>();
}
