#pragma once
// The advertising network as the game reaches it: rewarded adverts prepared and shown per
// placement, and native adverts whose parts (icon, texts) the game lays out itself.
// Every callback arrives on the main thread at the start of a frame, never from inside the
// call that caused it, so a component can act on it as on any other frame event.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/assets.h"

// The configured identifiers: one application, one placement per advert slot. Each is
// 36 characters, 8-4-4-4-12 hexadecimal digits.
enum class AdSlot { Application, GarageRewarded, GarageNative, CityRewarded, ParkingRewarded };

// What a rewarded advert reports when it closes.
struct RewardedAdResult {
    std::string placement;
    bool earned = false;  // watched to its end
};

// The rewarded-advert callbacks. A component sets the ones it handles before it registers
// the listener and clears them when it goes; an unset callback is skipped.
class RewardedAdListener {
public:
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const RewardedAdResult& result)> onClosed;
    std::function<void(const std::string& placement, const std::string& reason)> onError;
};

class Advertising {
public:
    // The configured identifier of `slot` (components take it as their field default).
    static std::string Identifier(AdSlot slot);
    // An application id other than the configured one makes every later request fail.
    static void Configure(const std::string& appId);
    // Asks for a rewarded advert; loaded (or error) follows on a later frame.
    static void PrepareRewarded(const std::string& placement);
    static bool IsRewardedLoaded(const std::string& placement);
    // Covers the screen with the loaded advert; closed follows when the player leaves it.
    // Without a loaded advert, error follows instead.
    static void ShowRewarded(const std::string& placement);
    // A registered listener hears every placement's events, but those it was removed from.
    static void AddListener(std::shared_ptr<RewardedAdListener> listener);
    static void RemoveListener(const std::shared_ptr<RewardedAdListener>& listener);
    static void RemoveListener(const std::string& placement, const std::shared_ptr<RewardedAdListener>& listener);
};

// One native advert of a placement. Its parts are valid once loaded; the texts are in
// logical order (as typed), for the game to shape for display.
class NativeAd {
public:
    static std::shared_ptr<NativeAd> Create(const std::string& placement);
    virtual ~NativeAd() = default;

    // Runs once per Load that succeeds.
    std::function<void()> onLoaded;

    virtual void Load() = 0;
    virtual bool loaded() const = 0;
    virtual std::shared_ptr<Texture> icon() const = 0;
    virtual std::string advertiser() const = 0;
    virtual std::string headline() const = 0;
    virtual std::string callToAction() const = 0;
    virtual void RecordImpression() = 0;
    virtual void RecordClick() = 0;
};
