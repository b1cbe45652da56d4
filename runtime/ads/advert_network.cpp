/*
 * Plays the part of an advert SDK inside one session. A rewarded placement goes from Idle to
 * Preparing on request, to Loaded at a frame start, to Showing when the game shows it, and back to
 * Preparing when the advert ends. Outcomes are queued rather than told on the spot: Deliver first
 * loads what is waiting, then calls the native adverts' own callbacks, then the rewarded
 * listeners. Native adverts are owned by their callers, and the network keeps only weak
 * references. Configure has to come before PrepareRewarded, or the request ends as an error event.
 */
#include "runtime/ads/advert_network.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "runtime/core/engine.h"
#include "runtime/ui/input_event.h"

namespace runtime::ads {

namespace {
// Holds the newest network; each one remembers its predecessor in previous_, which makes a stack.
AdvertNetwork*& CurrentNetwork() {
    static AdvertNetwork* current = nullptr;
    return current;
}
}  // namespace

// A native advert of one placement. Its parts change only when a load completes.
class AdvertNetwork::Native final : public NativeAd, public std::enable_shared_from_this<Native> {
public:
    Native(AdvertNetwork& network, std::string placement) : network_(&network), placement_(std::move(placement)) {}

    void Load() override {
        // A second Load while one is pending is ignored, so an advert waits in nativeLoads_ at
        // most once. Once loaded it may load again, and keeps its present parts until the new ones
        // arrive.
        if (network_ == nullptr || pending_) return;
        // Only the garage native placement is served. For another one the game gets no callback,
        // just a warning in the log.
        if (network_->config_.id(AdSlot::GarageNative) != placement_) {
            Debug::LogWarning("advert network: no native placement " + placement_);
            return;
        }
        pending_ = true;
        network_->nativeLoads_.push_back(weak_from_this());
    }
    bool loaded() const override { return creative_ != nullptr; }
    std::shared_ptr<Texture> icon() const override { return creative_ ? creative_->icon : nullptr; }
    std::string advertiser() const override { return creative_ ? creative_->advertiser : std::string(); }
    std::string headline() const override { return creative_ ? creative_->headline : std::string(); }
    std::string callToAction() const override { return creative_ ? creative_->callToAction : std::string(); }
    // Only for an advert that is there: a report about nothing would count nothing.
    void RecordImpression() override {
        if (network_ && creative_) ++network_->impressions_;
    }
    void RecordClick() override {
        if (network_ && creative_) ++network_->clicks_;
    }

    // Set by Load and cleared by LoadPending when a creative is assigned; Deliver reads the
    // cleared flag as "loaded, call back now".
    bool pending_ = false;
    AdvertNetwork* network_;  // cleared when the network goes first
    std::string placement_;
    const NativeCreative* creative_ = nullptr;
};

AdvertNetwork::AdvertNetwork(AdvertConfig config, Engine& engine) : config_(std::move(config)), engine_(engine) {
    previous_ = CurrentNetwork();
    CurrentNetwork() = this;
    ticket_ = engine_.services().beginFrame.Join("advert callbacks", [this] { Deliver(); });
}

AdvertNetwork::~AdvertNetwork() {
    // The frame callback captures `this`, so it has to be gone before the members are destroyed.
    engine_.services().beginFrame.Leave(ticket_);
    for (auto& weak : natives_) {
        if (auto native = weak.lock()) native->network_ = nullptr;
    }
    // Networks that overlap must be destroyed newest first, so that each hands the place back to
    // the one before it.
    if (CurrentNetwork() == this) CurrentNetwork() = previous_;
}

AdvertNetwork* AdvertNetwork::TryCurrent() { return CurrentNetwork(); }

bool AdvertNetwork::IsRewardedPlacement(const std::string& placement) const {
    return placement == config_.id(AdSlot::GarageRewarded) || placement == config_.id(AdSlot::CityRewarded) ||
           placement == config_.id(AdSlot::ParkingRewarded);
}

void AdvertNetwork::Configure(const std::string& appId) { configuredApp_ = appId; }

void AdvertNetwork::PrepareRewarded(const std::string& placement) {
    // Errors are queued like other events, so a listener hears of them at a frame start and not
    // from inside the PrepareRewarded call.
    auto fail = [&](std::string reason) { queue_.push_back({Event::Kind::Error, placement, false, std::move(reason)}); };
    if (!configuredApp_) return fail("the network is not configured with an application id");
    if (*configuredApp_ != config_.id(AdSlot::Application)) return fail("unknown application " + *configuredApp_);
    if (!IsRewardedPlacement(placement)) return fail("no rewarded placement " + placement);
    // A first request creates the entry, value-initialized to Idle. A placement already preparing,
    // loaded or showing is left as it is, so repeated requests bring no extra Loaded event.
    State& state = placements_[placement];
    if (state == State::Idle) state = State::Preparing;
}

bool AdvertNetwork::IsRewardedLoaded(const std::string& placement) const {
    auto found = placements_.find(placement);
    return found != placements_.end() && found->second == State::Loaded;
}

void AdvertNetwork::ShowRewarded(const std::string& placement) {
    // One advert shows at a time. The refused call changes neither the advert on screen nor the
    // state of a placement.
    if (shown_) {
        queue_.push_back({Event::Kind::Error, placement, false, "another advert is showing"});
        return;
    }
    if (!IsRewardedLoaded(placement)) {
        queue_.push_back({Event::Kind::Error, placement, false, "no advert loaded"});
        return;
    }
    placements_[placement] = State::Showing;
    ShownAdvert advert{placement, nullptr, engine_.clock().realtime};
    // With no rewarded adverts in the catalogue the placement still shows, with a null creative;
    // SecondsLeft is then 0 at once, so the close control earns the reward immediately.
    if (!catalogue_.rewarded.empty()) {
        // The counter only grows and the remainder picks the entry: with three creatives the shows
        // take 0, 1, 2, 0.
        advert.creative = &catalogue_.rewarded[nextRewarded_ % catalogue_.rewarded.size()];
        ++nextRewarded_;
    }
    shown_ = advert;
    ++shownCount_;
}

void AdvertNetwork::AddListener(std::shared_ptr<RewardedAdListener> listener) {
    if (!listener) return;
    // Adding a listener again changes nothing, not even its per-placement removals; those go only
    // when it is removed entirely and then added anew.
    for (const auto& registration : listeners_) {
        if (registration.listener == listener) return;
    }
    listeners_.push_back({std::move(listener), {}});
}

void AdvertNetwork::RemoveListener(const RewardedAdListener* listener) {
    std::erase_if(listeners_, [&](const Registration& r) { return r.listener.get() == listener; });
}

void AdvertNetwork::RemoveListener(const std::string& placement, const RewardedAdListener* listener) {
    for (auto& registration : listeners_) {
        if (registration.listener.get() == listener) registration.removedFrom.insert(placement);
    }
}

std::shared_ptr<NativeAd> AdvertNetwork::CreateNative(const std::string& placement) {
    auto native = std::make_shared<Native>(*this, placement);
    // Drops the entries of adverts that are gone, so the list does not grow with each advert ever
    // made.
    std::erase_if(natives_, [](const std::weak_ptr<Native>& made) { return made.expired(); });
    natives_.push_back(native);
    return native;
}

bool AdvertNetwork::Finish() {
    if (!shown_) return false;
    End(true);
    return true;
}

bool AdvertNetwork::Close() {
    if (!shown_) return false;
    End(false);
    return true;
}

void AdvertNetwork::End(bool earned) {
    // Copied first, because reset() destroys the string it comes from. The caller must have
    // checked that an advert is showing.
    const std::string placement = shown_->placement;
    shown_.reset();
    queue_.push_back({Event::Kind::Closed, placement, earned, {}});
    // The next advert is asked for at once, so the placement has one again soon after.
    placements_[placement] = State::Preparing;
}

void AdvertNetwork::FailPrepared(const std::string& reason) {
    for (auto& [placement, state] : placements_) {
        // An idle placement has nothing to lose and a showing one plays on. The failed ones go to
        // Idle and need a new PrepareRewarded.
        if (state != State::Preparing && state != State::Loaded) continue;
        state = State::Idle;
        queue_.push_back({Event::Kind::Error, placement, false, reason});
    }
}

double AdvertNetwork::SecondsLeft() const {
    if (!shown_ || shown_->creative == nullptr) return 0.0;
    // A 15 second advert shown at realtime 100 has 6 seconds left at 109; at 120 the difference is
    // -5 and becomes 0.
    return std::max(0.0, shown_->creative->seconds - (engine_.clock().realtime - shown_->shownAt));
}

Rect AdvertNetwork::CloseControl(int screenWidth, int screenHeight) {
    // A square in the top right corner, an eighth of the screen's height.
    const float side = static_cast<float>(screenHeight) / 8.0f;
    const float margin = side / 4.0f;
    // The origin is bottom-left, so the top edge is at screenHeight. On 1920 by 1080 the side is
    // 135 and the margin 33.75, which puts the corner at 1751.25, 911.25.
    return {static_cast<float>(screenWidth) - side - margin, static_cast<float>(screenHeight) - side - margin, side, side};
}

bool AdvertNetwork::TakeInput(const InputEvent& event) {
    if (!shown_) return false;
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::TouchEnd: case Kind::TouchCancel: case Kind::KeyUp: case Kind::MouseUp:
        case Kind::PointerUp: case Kind::PointerCancel: case Kind::PointerLeave:
            return false;
        case Kind::PointerDown:
            // Time decides the reward at the moment of the press: End(true) at 0 seconds left,
            // End(false) before that. A press elsewhere on the screen is only swallowed.
            if (CloseControl(Screen::width(), Screen::height()).Contains(event.at)) End(SecondsLeft() <= 0.0);
            return true;
        default:
            return true;
    }
}

void AdvertNetwork::LoadPending() {
    // With fill off the states and the native list stay untouched, so the requests simply wait for
    // a later frame.
    if (!fill_) return;
    for (auto& [placement, state] : placements_) {
        if (state != State::Preparing) continue;
        state = State::Loaded;
        queue_.push_back({Event::Kind::Loaded, placement, false, {}});
    }
    for (auto& weak : nativeLoads_) {
        auto native = weak.lock();
        // Unlike a rewarded placement, a native advert cannot load from an empty catalogue; it
        // stays pending and is tried again next frame.
        if (!native || !native->pending_ || catalogue_.native.empty()) continue;
        native->pending_ = false;
        native->creative_ = &catalogue_.native[nextNative_ % catalogue_.native.size()];
        ++nextNative_;
    }
}

void AdvertNetwork::Deliver() {
    LoadPending();
    // Native loads first: their callbacks are their own, not the listeners'.
    auto natives = std::exchange(nativeLoads_, {});
    // The list was moved out first, so a callback that calls Load adds to a fresh list instead of
    // the one being walked, and is served next frame.
    for (auto& weak : natives) {
        auto native = weak.lock();
        if (!native) continue;
        if (native->pending_) {
            nativeLoads_.push_back(weak);
            continue;
        }
        if (native->onLoaded) engine_.Guard(nullptr, "NativeAd.onLoaded", [&] { native->onLoaded(); });
    }
    // Events that listeners cause while being called land in the emptied queue and go out at the
    // next frame start.
    auto events = std::exchange(queue_, {});
    for (const auto& event : events) {
        // A copy per event lets a callback add or remove listeners without disturbing the loop,
        // and keeps a removed listener alive until the event is done. Such a change counts from
        // the next event on.
        const auto registrations = listeners_;
        for (const auto& registration : registrations) {
            if (registration.removedFrom.count(event.placement)) continue;
            const auto& listener = *registration.listener;
            switch (event.kind) {
                case Event::Kind::Loaded:
                    if (listener.onLoaded) engine_.Guard(nullptr, "advert loaded", [&] { listener.onLoaded(event.placement); });
                    break;
                case Event::Kind::Closed:
                    if (listener.onClosed) {
                        engine_.Guard(nullptr, "advert closed", [&] { listener.onClosed({event.placement, event.earned}); });
                    }
                    break;
                case Event::Kind::Error:
                    if (listener.onError) {
                        engine_.Guard(nullptr, "advert error", [&] { listener.onError(event.placement, event.reason); });
                    }
                    break;
            }
        }
    }
}

}  // namespace runtime::ads
