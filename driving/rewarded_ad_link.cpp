/*
 * Ties one listener to a component from Open to Close and feeds its events to the given handlers.
 * Request shows an advert only if one is already loaded; otherwise the overlay stays up until an
 * event or the player hides it.
 */
#include "driving/rewarded_ad_link.h"

namespace rewarded_ads {

Handlers OverlayHandlers(const Ref<GameObject>& waiting, std::function<void()> collect, std::function<void()> closedEarly) {
    // Keeps the field's address, so each event sees its current value; a temporary passed here
    // would dangle.
    const Ref<GameObject>* overlay = &waiting;
    return {[overlay](const std::string&) { (*overlay)->SetActive(false); },
            [overlay, collect = std::move(collect), closedEarly = std::move(closedEarly)](const RewardedAdResult& result) {
                (*overlay)->SetActive(false);
                if (result.earned) collect();
                else closedEarly();
            },
            [overlay](const std::string& placement, const std::string& reason) {
                (*overlay)->SetActive(false);
                LogError(placement, reason);
            }};
}

std::shared_ptr<RewardedAdListener> Open(const std::string& appId, const std::string& placement, Handlers handlers) {
    Advertising::Configure(appId);
    Advertising::PrepareRewarded(placement);
    auto listener = std::make_shared<RewardedAdListener>();
    listener->onLoaded = std::move(handlers.loaded);
    listener->onClosed = std::move(handlers.closed);
    listener->onError = std::move(handlers.error);
    // Registered last, so no event can meet a listener whose handlers are still empty.
    Advertising::AddListener(listener);
    return listener;
}

void Close(const std::string& placement, std::shared_ptr<RewardedAdListener>& listener) {
    // Covers a component whose Start never opened one, and makes a second Close harmless.
    if (!listener) return;
    // The handlers point into the component that is going; an event already on its way
    // must find nothing to call.
    listener->onLoaded = nullptr;
    listener->onClosed = nullptr;
    listener->onError = nullptr;
    Advertising::RemoveListener(placement, listener);
    Advertising::RemoveListener(listener);
    listener.reset();
}

bool Request(const std::string& placement, const Ref<GameObject>& waiting) {
    waiting->SetActive(true);
    // A load that comes after this return only hides the overlay; the player has to ask again to
    // see the advert.
    if (!Advertising::IsRewardedLoaded(placement)) return false;
    waiting->SetActive(false);
    Advertising::ShowRewarded(placement);
    return true;
}

void LogError(const std::string& placement, const std::string& reason) {
    Debug::Log("placement: " + placement + " error: " + reason);
}

}  // namespace rewarded_ads
