// The local advert network: when prepared adverts load, how a shown advert ends, which
// listeners hear what, the close control under the player's pointer, native adverts, and
// the identifiers and catalogue it is configured with.
#include "runtime/ads/advert_network.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/scene_source.h"
#include "runtime/ui/input_event.h"
#include "tests/support/temp_folder.h"

namespace {

using runtime::ads::AdvertConfig;
using runtime::ads::AdvertNetwork;

// The fixture passes a default AdvertConfig, so these must equal the identifiers it carries:
// another application id is refused as unknown. kGarage and kCity are rewarded placements, kNative
// is a native one.
const std::string kApp = "5c1f3e2a-8d47-4b6e-9a10-3f2c7d8e4b01";
const std::string kGarage = "a3e9c410-2b7d-4f58-8c61-0d9e4f7a1b22";
const std::string kNative = "6b2d8f93-41ce-47a0-b5d8-9e3c1a6f0c33";
const std::string kCity = "d40a7e16-93b2-4c8f-a1e7-5b6d2c9f8e44";

// Requests go straight to the network, but what comes of them reaches the listener only when Frame
// runs the engine. Tests therefore follow one pattern: ask, run a frame, then compare the lines in
// heard.
class AdvertNetworkTest : public ::testing::Test {
protected:
    AdvertNetworkTest() : network(AdvertConfig{}, engine) {
        runtime::ads::AdvertCatalogue catalogue;
        // Adverts are shown in catalogue order, and the close control test relies on it: its first
        // advert lasts 5 s, its second 20 s. The pictures may be null here because the catalogue
        // is built by hand and does not pass through Load, which checks them.
        catalogue.rewarded = {{"Short", nullptr, 5.0}, {"Long", nullptr, 20.0}};
        catalogue.native = {{nullptr, "first", "one", "go"}, {nullptr, "second", "two", "go"}};
        network.SetCatalogue(std::move(catalogue));
        listener = Listen();
        network.AddListener(listener);
        network.Configure(kApp);
    }

    // A listener that writes down what it hears, as "loaded P", "closed P earned", ...
    std::shared_ptr<RewardedAdListener> Listen(std::vector<std::string>* into = nullptr) {
        // The callbacks keep this raw pointer, so a vector passed in must live as long as the
        // listener can still be called. Without one, the lines go to the fixture's own list.
        auto* events = into ? into : &heard;
        auto recorder = std::make_shared<RewardedAdListener>();
        recorder->onLoaded = [events](const std::string& p) { events->push_back("loaded " + p); };
        recorder->onClosed = [events](const RewardedAdResult& r) {
            events->push_back("closed " + r.placement + (r.earned ? " earned" : " early"));
        };
        recorder->onError = [events](const std::string& p, const std::string& why) { events->push_back("error " + p + ": " + why); };
        return recorder;
    }

    void Frame(double seconds = 1.0 / 60.0) { engine.Frame(seconds); }
    // Prepared and loaded, what the listener heard so far forgotten.
    void Ready(const std::string& placement) {
        // The request and its frame come before the clearing, so the "loaded" line is gone and a
        // test's first expected line is the one it causes itself.
        network.PrepareRewarded(placement);
        Frame();
        heard.clear();
    }

    // The order of these members counts: the network is constructed with the engine, so the engine
    // must come first, which also makes it outlive the network.
    runtime::Engine engine;
    AdvertNetwork network;
    std::shared_ptr<RewardedAdListener> listener;
    std::vector<std::string> heard;
};

TEST_F(AdvertNetworkTest, APreparedAdvertLoadsAtTheNextFrameStartAndFillOffHoldsItBack) {
    network.PrepareRewarded(kGarage);
    EXPECT_FALSE(network.IsRewardedLoaded(kGarage));
    EXPECT_TRUE(heard.empty()) << "nothing is called back from inside the request";
    Frame();
    EXPECT_TRUE(network.IsRewardedLoaded(kGarage));
    EXPECT_EQ(heard, std::vector<std::string>{"loaded " + kGarage});

    network.SetFill(false);
    network.PrepareRewarded(kCity);
    // Half a second of frames passes without a load. The request is kept, not refused: once fill
    // is back, one frame loads it without a second PrepareRewarded.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(network.IsRewardedLoaded(kCity));
    network.SetFill(true);
    Frame();
    EXPECT_TRUE(network.IsRewardedLoaded(kCity));
}

TEST_F(AdvertNetworkTest, AShownAdvertClosesOnceWithItsOutcomeAndThePlacementLoadsAgain) {
    // Both passes share one network, so the count of 2 at the end covers the advert finished and
    // the one closed early.
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "finished" : "closed early");
        Ready(kGarage);
        network.ShowRewarded(kGarage);
        EXPECT_TRUE(network.showing());
        EXPECT_FALSE(network.IsRewardedLoaded(kGarage)) << "a shown advert is used up";
        // Finish and Close both return true only because an advert is on screen; the second call
        // to Finish, with none left, must return false.
        EXPECT_TRUE(earned ? network.Finish() : network.Close());
        EXPECT_FALSE(network.Finish()) << "nothing is showing any more";
        Frame();
        // A single frame delivers both lines, the closing first. The placement loads again with no
        // new request, which is what lets a later show follow directly.
        EXPECT_EQ(heard, (std::vector<std::string>{"closed " + kGarage + (earned ? " earned" : " early"), "loaded " + kGarage}));
    }
    EXPECT_EQ(network.shownCount(), 2);
}

TEST_F(AdvertNetworkTest, RequestsTheNetworkCannotServeReportAnError) {
    struct Case {
        const char* name;
        std::string app;
        std::string placement;
        bool show;
        std::string reason;
    } cases[] = {
        {"another application's id", "00000000-0000-0000-0000-000000000000", kGarage, false,
         "unknown application 00000000-0000-0000-0000-000000000000"},
        {"a placement that is not rewarded", kApp, kNative, false, "no rewarded placement " + kNative},
        {"showing before anything loaded", kApp, kCity, true, "no advert loaded"},
    };
    // Every case configures the application anew, so the wrong id of the first case does not leak
    // into the next two. The third case shows kCity, which was never prepared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        network.Configure(c.app);
        if (c.show) network.ShowRewarded(c.placement);
        else network.PrepareRewarded(c.placement);
        Frame();
        EXPECT_EQ(heard, std::vector<std::string>{"error " + c.placement + ": " + c.reason});
        EXPECT_FALSE(network.showing());
    }
}

TEST_F(AdvertNetworkTest, AnErrorDropsEveryPreparedAdvertButNotTheOneOnScreen) {
    Ready(kGarage);
    network.ShowRewarded(kGarage);
    // With fill off, the frame that delivers the failure cannot load kCity first, so the error is
    // the only line expected.
    network.SetFill(false);
    network.PrepareRewarded(kCity);
    network.FailPrepared("offline");
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{"error " + kCity + ": offline"});
    EXPECT_TRUE(network.showing());
    // Fill coming back would load a request that was merely held back, as in the fill test above.
    // Here it must not, because the failure has discarded the request.
    network.SetFill(true);
    Frame();
    EXPECT_FALSE(network.IsRewardedLoaded(kCity)) << "a failed placement waits for a new request";
}

TEST_F(AdvertNetworkTest, AListenerRemovedFromAPlacementStillHearsTheOthers) {
    std::vector<std::string> other;
    auto second = Listen(&other);
    network.AddListener(second);
    // Removal with a placement silences the listener for that placement only: second misses
    // kGarage and hears kCity, while the fixture's listener hears both, hence the 2 below.
    network.RemoveListener(kGarage, second.get());
    network.PrepareRewarded(kGarage);
    network.PrepareRewarded(kCity);
    Frame();
    EXPECT_EQ(other, std::vector<std::string>{"loaded " + kCity});
    EXPECT_EQ(heard.size(), 2u);
    // Removal without a placement covers all of them, so the failure that follows adds nothing to
    // heard.
    network.RemoveListener(listener.get());
    heard.clear();
    network.FailPrepared("gone");
    Frame();
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdvertNetworkTest, TheCoveredGameHearsNoPressAndTheCloseControlEndsTheAdvert) {
    using Kind = runtime::InputEvent::Kind;
    // The control's place is worked out from the screen size, so the test asks for it instead of
    // fixing coordinates. The other press, at (400, 400), lies outside it and is swallowed without
    // closing the advert.
    const Rect close = AdvertNetwork::CloseControl(1920, 1080);
    const Vector2 onClose = close.center();
    runtime::InputEvent press{Kind::PointerDown, -1, {400.0f, 400.0f}, "", 0.0f};
    runtime::InputEvent release{Kind::PointerUp, -1, {400.0f, 400.0f}, "", 0.0f};
    runtime::InputEvent key{Kind::KeyDown, 0, {}, "W", 0.0f};
    runtime::InputEvent keyUp{Kind::KeyUp, 0, {}, "W", 0.0f};
    EXPECT_FALSE(network.TakeInput(press)) << "with no advert the game hears everything";

    Ready(kGarage);
    network.ShowRewarded(kGarage);  // the first advert lasts 5 s
    EXPECT_TRUE(network.TakeInput(press));
    EXPECT_TRUE(network.TakeInput(key));
    EXPECT_FALSE(network.TakeInput(release)) << "a release passes, so nothing stays held";
    EXPECT_FALSE(network.TakeInput(keyUp));
    // Four of the advert's five seconds pass in one long frame, so about one is left and a press
    // on the control still counts as early.
    Frame(4.0);  // real time runs unclamped
    EXPECT_GT(network.SecondsLeft(), 0.0);
    EXPECT_TRUE(network.TakeInput({Kind::PointerDown, -1, onClose, "", 0.0f}));
    Frame();
    // Only the first line is compared, because the placement loads again and may add a "loaded"
    // line after the closing.
    EXPECT_EQ(heard[0], "closed " + kGarage + " early");

    heard.clear();
    Frame();
    // No PrepareRewarded is needed here, since the placement loaded again by itself after the
    // first closing.
    network.ShowRewarded(kGarage);  // the second lasts 20 s
    // Seventy frames of a third of a second make about 23.3 s, well past the 20 s, so rounding
    // cannot leave a remainder. The time left stops at exactly zero and the advert stays up until
    // the control is pressed, which now reports it as earned.
    for (int i = 0; i < 70; ++i) Frame(1.0 / 3.0);
    EXPECT_EQ(network.SecondsLeft(), 0.0);
    network.TakeInput({Kind::PointerDown, -1, onClose, "", 0.0f});
    Frame();
    EXPECT_EQ(heard[0], "closed " + kGarage + " earned");
}

TEST_F(AdvertNetworkTest, NativeAdvertsLoadInTurnAndCountOnlyWhatIsThere) {
    auto native = network.CreateNative(kNative);
    int loads = 0;
    native->onLoaded = [&] { ++loads; };
    native->RecordImpression();
    native->RecordClick();
    EXPECT_EQ(network.impressions() + network.clicks(), 0) << "an advert not loaded is not seen or clicked";
    native->Load();
    // Native adverts keep the rule of the rewarded ones: nothing is called back from inside the
    // request, only in the next frame.
    EXPECT_EQ(loads, 0);
    Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(native->advertiser(), "first");
    // Loading the same object again replaces its contents with the next catalogue entry, and the
    // counters then count for that one.
    native->Load();
    Frame();
    EXPECT_EQ(native->advertiser(), "second");
    native->RecordImpression();
    native->RecordClick();
    EXPECT_EQ(network.impressions(), 1);
    EXPECT_EQ(network.clicks(), 1);

    auto elsewhere = network.CreateNative(kGarage);
    elsewhere->onLoaded = [&] { ++loads; };
    elsewhere->Load();
    Frame();
    // The 2 are the two loads of the first object; the request on the rewarded placement added
    // none.
    EXPECT_EQ(loads, 2) << "a rewarded placement serves no native advert";
}

// The network dies at the end of the inner block while the shared pointer keeps the advert alive.
// The three calls after it have no expectation of their own: the test is that they return without
// reaching for the network.
TEST(AdvertNetworkLifetime, ANativeAdvertKeptPastItsNetworkReportsNothing) {
    runtime::Engine engine;
    std::shared_ptr<NativeAd> kept;
    {
        AdvertNetwork network(AdvertConfig{}, engine);
        network.SetCatalogue({{}, {{nullptr, "first", "one", "go"}}});
        kept = network.CreateNative(kNative);
        kept->Load();
        engine.Frame(1.0 / 60.0);
        // Without a loaded advert the calls below would be ignored anyway, as the test before
        // shows, and would prove nothing about the missing network.
        ASSERT_TRUE(kept->loaded());
    }
    // A card's button still holds its advert while the scene goes down after the network.
    kept->RecordClick();
    kept->RecordImpression();
    kept->Load();
}

TEST(AdvertConfig, IdentifiersAreEightFourFourFourTwelveHexDigits) {
    // A valid text has 32 hex digits and 4 hyphens, 36 characters. The cases with the moved hyphen
    // and with the letter g keep that length, so a check of length alone would let them through.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"5c1f3e2a-8d47-4b6e-9a10-3f2c7d8e4b01", true},
        {"5C1F3E2A-8D47-4B6E-9A10-3F2C7D8E4B01", true},
        {"5c1f3e2a-8d47-4b6e-9a10-3f2c7d8e4b0", false},     // one short
        {"5c1f3e2a-8d47-4b6e-9a10-3f2c7d8e4b011", false},   // one long
        {"5c1f3e2a8-d47-4b6e-9a10-3f2c7d8e4b01", false},    // hyphen moved
        {"5c1f3e2g-8d47-4b6e-9a10-3f2c7d8e4b01", false},    // not hex
        {"ca-app-pub-3940256099942544/5224354917", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(runtime::ads::IsAdvertId(c.text), c.ok) << c.text;
}

TEST(AdvertConfig, ASettingThatIsNoIdentifierStopsTheStartWithItsName) {
    // The environment variable supplies the setting ads.city_rewarded, so it must be set before
    // the settings are loaded. Loading accepts any text; the form is checked only when the
    // AdvertConfig is made from it.
    setenv("TORVEL_ADS_CITY_REWARDED", "city-placement", 1);
    std::string error;
    auto settings = runtime::Settings::Load(std::nullopt, error);
    ASSERT_TRUE(settings) << error;
    try {
        AdvertConfig::FromSettings(*settings);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("setting ads.city_rewarded: \"city-placement\""), std::string::npos)
            << failure.what();
    }
    // The environment belongs to the whole process, so the value is taken out again for the tests
    // that follow.
    unsetenv("TORVEL_ADS_CITY_REWARDED");
}

TEST(AdvertCatalogue, BadEntriesNameTheFileAndThePlace) {
    testing_support::TempFolder folder("adverts");
    const auto& dir = folder.path();
    auto picture = std::make_shared<Texture2D>();
    // Only "Pic" is found; any other name gives null, which is how "Nope" becomes an error at the
    // picture's place.
    auto find = [&](const std::string& name) -> std::shared_ptr<Asset> { return name == "Pic" ? picture : nullptr; };
    // The place is as exact as the fault allows: a bad value names its field, a missing field
    // names the entry that lacks it, and a wrong type for the list names the list.
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"rewarded": [{"name": "a", "picture": "Nope", "seconds": 10}]})", "/rewarded/0/picture"},
        {R"({"rewarded": [{"name": "a", "picture": "Pic", "seconds": 0}]})", "/rewarded/0/seconds"},
        {R"({"rewarded": [{"name": "a", "picture": "Pic", "seconds": 600}]})", "/rewarded/0/seconds"},
        {R"({"native": [{"icon": "Pic", "advertiser": "x", "headline": "", "call_to_action": "y"}]})", "/native/0/headline"},
        {R"({"native": [{"icon": "Pic", "advertiser": "x", "headline": "h"}]})", "/native/0"},
        {R"({"native": {}})", "/native"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file. Opening it also empties it, so each case replaces the last.
        std::ofstream(dir / "adverts.json") << c.json;
        try {
            runtime::ads::AdvertCatalogue::Load(dir / "adverts.json", "content/adverts.json", find);
            ADD_FAILURE() << "accepted";
        } catch (const runtime::ContentError& failure) {
            // The message must carry the label given as second argument, not the path in the
            // temporary folder.
            EXPECT_NE(std::string(failure.what()).find(std::string("content/adverts.json: ") + c.where), std::string::npos)
                << failure.what();
        }
    }
    // The same kind of entry with a known picture and 15 seconds loads, so the refusals above come
    // from the fields changed in them.
    std::ofstream(dir / "adverts.json") << R"({"rewarded": [{"name": "a", "picture": "Pic", "seconds": 15}]})";
    const auto good = runtime::ads::AdvertCatalogue::Load(dir / "adverts.json", "content/adverts.json", find);
    ASSERT_EQ(good.rewarded.size(), 1u);
    EXPECT_EQ(good.rewarded[0].picture, picture);
}

}  // namespace
