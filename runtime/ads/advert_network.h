#pragma once
// The local advertising network of one session. It stands in for the phone's advert SDK:
// placements are prepared, loaded, shown and closed; native adverts load from the
// catalogue. Whether it has adverts to serve (fill) and how a shown advert ends are set
// by a session script, or on the desktop by the player at the advert's close control.
//
// Events are queued and handed to the listeners at the start of the next frame, on the
// main thread, in the order they happened. A prepare with fill on loads at that frame
// start; with fill off it waits, and loads at the first frame start after fill comes on.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "runtime/ads/advert_catalogue.h"
#include "runtime/ads/advert_config.h"
#include "platform/engine/ui/rect.h"

namespace runtime {
class Engine;
struct InputEvent;
}

namespace runtime::ads {

// The advert on screen, for the overlay and the close control.
struct ShownAdvert {
    std::string placement;
    const RewardedCreative* creative = nullptr;  // null when the catalogue has none to show
    double shownAt = 0.0;                        // engine realtime
};

class AdvertNetwork {
public:
    // Becomes the current network until destroyed; delivers its events at the start of
    // every frame of `engine`.
    AdvertNetwork(AdvertConfig config, Engine& engine);
    ~AdvertNetwork();
    AdvertNetwork(const AdvertNetwork&) = delete;
    AdvertNetwork& operator=(const AdvertNetwork&) = delete;
    static AdvertNetwork* TryCurrent();

    const AdvertConfig& config() const { return config_; }
    void SetCatalogue(AdvertCatalogue catalogue) { catalogue_ = std::move(catalogue); }
    const AdvertCatalogue& catalogue() const { return catalogue_; }

    // ---- the SDK's side (platform/ads.h)
    void Configure(const std::string& appId);
    void PrepareRewarded(const std::string& placement);
    bool IsRewardedLoaded(const std::string& placement) const;
    void ShowRewarded(const std::string& placement);
    void AddListener(std::shared_ptr<RewardedAdListener> listener);
    void RemoveListener(const RewardedAdListener* listener);
    void RemoveListener(const std::string& placement, const RewardedAdListener* listener);
    std::shared_ptr<NativeAd> CreateNative(const std::string& placement);

    // ---- what a script or the player decides
    void SetFill(bool on) { fill_ = on; }
    bool fill() const { return fill_; }
    // The shown advert ends: earned (played to its end) or closed early. False when none shows.
    bool Finish();
    bool Close();
    // Every placement being prepared or holding a loaded advert reports `reason` and drops it.
    void FailPrepared(const std::string& reason);

    // ---- the advert on screen
    const std::optional<ShownAdvert>& shown() const { return shown_; }
    bool showing() const { return shown_.has_value(); }
    // Real seconds left of the shown advert, 0 once it has played to its end.
    double SecondsLeft() const;
    // The close control in screen pixels (origin bottom-left) for a screen of this size.
    static Rect CloseControl(int screenWidth, int screenHeight);
    // While an advert covers the screen the game under it hears nothing: presses and moves
    // are swallowed (releases pass, so nothing stays held), and a press of the close control
    // closes the advert, earned once it has played to its end. True when the event is taken.
    bool TakeInput(const InputEvent& event);

    // Counts since the session started.
    int shownCount() const { return shownCount_; }
    int impressions() const { return impressions_; }
    int clicks() const { return clicks_; }

    // Hands queued events to the listeners (the engine's frame start calls it).
    void Deliver();

private:
    class Native;
    enum class State { Idle, Preparing, Loaded, Showing };
    struct Event {
        enum class Kind { Loaded, Closed, Error } kind;
        std::string placement;
        bool earned = false;
        std::string reason;
    };
    struct Registration {
        std::shared_ptr<RewardedAdListener> listener;
        std::set<std::string> removedFrom;
    };
    bool IsRewardedPlacement(const std::string& placement) const;
    void End(bool earned);
    void LoadPending();

    AdvertConfig config_;
    Engine& engine_;
    AdvertCatalogue catalogue_;
    bool fill_ = true;
    std::optional<std::string> configuredApp_;
    std::map<std::string, State> placements_;
    std::vector<Event> queue_;
    std::vector<Registration> listeners_;
    std::vector<std::weak_ptr<Native>> nativeLoads_;
    // Every native advert made, to be cut off from the network when it goes first.
    std::vector<std::weak_ptr<Native>> natives_;
    std::optional<ShownAdvert> shown_;
    size_t nextRewarded_ = 0;
    size_t nextNative_ = 0;
    int shownCount_ = 0;
    int impressions_ = 0;
    int clicks_ = 0;
    AdvertNetwork* previous_ = nullptr;
    int ticket_ = 0;
};

}  // namespace runtime::ads
