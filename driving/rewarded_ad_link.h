#pragma once
// What every scene's advert component does the same way with the advert network: the
// start-up (configure, prepare its placement, register its listener), the request of an
// advert behind the waiting overlay, and the clean-up when it goes.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/engine.h"

namespace rewarded_ads {

// Shown by every component when a rewarded advert is closed before its end.
inline constexpr const char* kClosedEarly = "!ﺪﺷ ﻪﺘﺴﺑ ﺕﺎﻐﯿﻠﺒﺗ";

struct Handlers {
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const RewardedAdResult& result)> closed;
    std::function<void(const std::string& placement, const std::string& reason)> error;
};

// The callbacks of a component that asks for its adverts behind the waiting overlay: each
// one hides the overlay; a close after the advert's end runs `collect`, one before it
// `closedEarly`; an error is logged. `waiting` is the component's own field, read when a
// callback comes, so it must outlive the listener (Close it in OnDestroy).
Handlers OverlayHandlers(const Ref<GameObject>& waiting, std::function<void()> collect, std::function<void()> closedEarly);

// Configures the network, prepares `placement` and registers a listener with `handlers`.
std::shared_ptr<RewardedAdListener> Open(const std::string& appId, const std::string& placement, Handlers handlers);
// Detaches the handlers, removes the listener from `placement` and unregisters it.
void Close(const std::string& placement, std::shared_ptr<RewardedAdListener>& listener);
// Shows `waiting`; if an advert is loaded, hides it again and shows the advert. True when shown.
bool Request(const std::string& placement, const Ref<GameObject>& waiting);
// The network's error as the log keeps it.
void LogError(const std::string& placement, const std::string& reason);

}  // namespace rewarded_ads
