// The adverts played through the torvel command on the shipped scenes: every offer from
// its control, each way an advert can end, the native card's refresh and clicks, and the
// refuel panel.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

// One played script with the sentence that names it in a failure. A script does its own checking:
// its expect lines run in order between the presses and waits, and Play looks only at the exit
// code of the whole run. The scripts count on fresh records, since the first garage session ends
// with 1000 coins and the next one expects 0. A session that needs coins or earlier progress
// therefore writes them itself, before the scene loads.
struct Session {
    const char* name;
    std::string script;
};

// The garage, its adverts loaded (the network serves a prepared advert by the next frame).
const std::string kGarage = "load Garage\nframes 2\n";

// Script that opens the parking level shown as number `shown`, counted from 1. The loop writes a
// record for each level before it, so 20 sets Levell1 to Levell19 to 2 and 1 sets nothing. The
// records come ahead of kGarage so that they are in place when the garage loads. The level objects
// count from 0, which is why a session on PickLevel(1) refers to /Levels/Level0. The closing
// Scene.name check stops a later step from being judged in the wrong scene.
std::string PickLevel(int shown) {
    std::string script;
    for (int i = 1; i < shown; ++i) script += "prefs set int Levell" + std::to_string(i) + " 2\n";
    return script + kGarage + "press /Canvas/ParkingButton\npress /Canvas/LevelPanel/Level" + std::to_string(shown) +
           "\nseconds 1\nexpect Scene.name == Parking\n";
}

// Rewards are checked a frame after `advert finish`: the coins still read 0 right after it and 500
// one frame later. `advert fill off` stands before kGarage because an advert would otherwise be
// ready by the time the button is pressed. Waits sit on both sides of a limit: the 1 s message is
// still up after 0.9 s and gone after 1.05 s. The native card counts one impression when it
// appears and one at 50, 100 and 150 s, hence 4 after 150.1 s.
const Session kGarageSessions[] = {
    {"the coin advert watched to the end adds exactly 500 coins, and the next one comes by itself",
     kGarage + R"(expect Ads.shown == 0
press /Canvas/CoinAdvertButton
expect Ads.showing == true
expect Ads.shown == 1
expect visible /Canvas/AdvertWaiting false
advert finish
expect secure SSke == 0
frames 1
expect secure SSke == 500
expect Ads.showing == false
seconds 3
expect text /Canvas/CoinDisplay/CoinText "500"
press /Canvas/CoinAdvertButton
expect Ads.showing == true
advert finish
frames 1
expect secure SSke == 1000
)"},
    {"an advert closed early shows its message for 1 s and adds nothing",
     kGarage + R"(press /Canvas/CoinAdvertButton
advert close
frames 1
expect visible /Canvas/MessageBox true
expect text /Canvas/MessageBox "!ﺪﺷ ﻪﺘﺴﺑ ﺕﺎﻐﯿﻠﺒﺗ"
seconds 0.9
expect visible /Canvas/MessageBox true
seconds 0.15
expect visible /Canvas/MessageBox false
expect secure SSke == 0
)"},
    {"an error hides the waiting overlay and logs the placement and the reason; nothing is granted",
     "advert fill off\n" + kGarage + R"(press /Canvas/CoinAdvertButton
expect visible /Canvas/AdvertWaiting true
advert error "no fill in this region"
frames 1
expect visible /Canvas/AdvertWaiting false
expect log "placement: a3e9c410-2b7d-4f58-8c61-0d9e4f7a1b22 error: no fill in this region"
advert fill on
frames 2
press /Canvas/CoinAdvertButton
expect Ads.showing == false
expect visible /Canvas/AdvertWaiting true
expect secure SSke == 0
)"},
    {"with fill off the overlay stays, nothing shows or is granted, and the player may stop waiting",
     "advert fill off\n" + kGarage + R"(press /Canvas/CoinAdvertButton
seconds 3
expect visible /Canvas/AdvertWaiting true
expect Ads.showing == false
expect Ads.shown == 0
expect secure SSke == 0
press /Canvas/AdvertWaiting/CloseButton
expect visible /Canvas/AdvertWaiting false
advert fill on
frames 1
press /Canvas/CoinAdvertButton
expect Ads.showing == true
)"},
    {"the second city's offer on its lock unlocks it",
     kGarage + R"(press /Canvas/DriveButton
expect visible /Canvas/CityPanel/City2Lock true
press /Canvas/CityPanel/City2Lock/OfferButton
advert finish
frames 1
expect prefs int New_CityUnlock == 2
expect visible /Canvas/CityPanel/City2Lock false
)"},
    {"the air suspension's adverts count one view toward their mode each",
     kGarage + R"(call GarageAds_Manager.Show_RewardedAd 1
advert finish
frames 1
call GarageAds_Manager.Show_RewardedAd 2
advert finish
frames 1
expect prefs int Pro_PenumaticAds_View0 == 1
expect prefs int Simple_PenumaticAds_View0 == 1
expect secure SSke == 0
)"},
    {"a reward id without an entry grants nothing and shows nothing",
     kGarage + R"(call GarageAds_Manager.Show_RewardedAd 5
advert finish
frames 1
expect secure SSke == 0
expect prefs int New_CityUnlock == 0
expect visible /Canvas/MessageBox false
expect Ads.showing == false
)"},
    {"the native card replaces the stand-by card, refreshes every 50 s, and one press reports one click",
     kGarage + R"(expect visible /Canvas/NativeAdCard true
expect visible /Canvas/SocialCard false
expect Ads.impressions == 1
expect log "Time remaining: 50"
seconds 150.1
expect Ads.impressions == 4
expect log "Timer finished!"
expect Ads.clicks == 0
press /Canvas/NativeAdCard/CallToAction
expect Ads.clicks == 1
)"},
    {"a native advert that never loads leaves the stand-by card and schedules no refresh",
     "advert fill off\n" + kGarage + R"(seconds 60
expect visible /Canvas/SocialCard true
expect visible /Canvas/NativeAdCard false
expect Ads.impressions == 0
)"},
};

// Drift points banked, then converted after the advert: 1000 points are 17 coins plainly.
const std::string kCity = app_test::kGarageToFirstCityInDriftMode;

// The amounts follow from the set-up: 17 coins times 5 is 85, a third of 100 is 33 and makes 133,
// and a tank bought from 200 coins leaves 50, too few for the next one. The continued timer is
// given a range, above 10.9 and up to 11, because a frame has already run on it. Touches are
// checked 3.8 s and 4.1 s after that frame, on both sides of the 4 s pause. Fuel reads 3 while the
// tank is dry and 2 once it is filled.
const Session kDrivingSessions[] = {
    {"in a city, the conversion panel's x5 advert after 1000 drift points adds 85 coins",
     kCity + R"(set Drift_Manager.TotalDriftScore 1000
call Drift_Manager.ScoreChangeManager 0
press /Canvas/ChangeScorePanel/AdvertConvertButton
advert finish
frames 1
expect secure SSke == 85
expect visible /Canvas/ChangeScorePanel false
)"},
    {"in a city, the repair menu's advert repairs without taking coins",
     "secure set SSke 300\n" + kCity + R"(set Damage_Manager.CurHealth 40
call Damage_Manager.OpenRepairMenu
press /Canvas/RepairMenu/AdvertButton
advert finish
frames 1
seconds 1
expect Damage_Manager.CurHealth == 100
expect secure SSke == 300
expect visible /Canvas/RepairMenu false
)"},
    {"a city advert closed early shows the message for 1 s and repairs nothing",
     kCity + R"(set Damage_Manager.CurHealth 40
call Damage_Manager.OpenRepairMenu
press /Canvas/RepairMenu/AdvertButton
advert close
frames 1
expect visible /Canvas/AdvertMessage true
expect text /Canvas/AdvertMessage "!ﺪﺷ ﻪﺘﺴﺑ ﺕﺎﻐﯿﻠﺒﺗ"
seconds 1.1
expect visible /Canvas/AdvertMessage false
expect Damage_Manager.CurHealth == 40
)"},
    {"a failed timed level continued after the advert gets 11 s and the car is released",
     PickLevel(20) + R"(press /Canvas/TimerMenu/StartButton
set LevelTimer.StartTime 0.5
seconds 1
expect LevelManager.TimeEnd == true
expect VehicleController.body.isKinematic == true
press /Canvas/FailPanel/ContinueButton
advert finish
frames 1
expect LevelManager.LevelFaild == false
expect visible /Canvas/FailPanel false
expect LevelTimer.StartTime > 10.9
expect LevelTimer.StartTime <= 11
expect VehicleController.body.isKinematic == false
)"},
    {"a level failed by touching, continued after the advert, counts from 0 and touches count again 4 s later",
     PickLevel(1) + R"(drive throttle=0.4 steer=1
seconds 2.5
drive throttle=0 steer=0 brake=1
seconds 1
drive throttle=0.4 brake=0 steer=1
seconds 3
drive throttle=0 steer=0
expect LevelManager.LevelFaild == true
expect LevelManager.EndColision == true
press /Canvas/FailPanel/ContinueButton
advert finish
frames 1
expect LevelManager.ColisionCount == 0
expect text /Canvas/Touches/TouchCounter "1/0"
expect VehicleController.body.isKinematic == false
seconds 3.8
expect /Levels/Level0/Course#Colision.enabled == false
seconds 0.3
expect /Levels/Level0/Course#Colision.enabled == true
)"},
    {"the success panel's offer pays a third of the level reward once",
     PickLevel(1) + R"(set VehicleController.body.isKinematic true
place VehicleController at /Levels/Level0/Station0
frames 3
expect visible /Canvas/SuccessPanel true
expect visible /Canvas/SuccessPanel/RewardAdOffer true
expect secure SSke == 100
press /Canvas/SuccessPanel/RewardAdOffer
advert finish
frames 1
expect secure SSke == 133
expect text /Canvas/SuccessPanel/RewardValue "133"
expect visible /Canvas/SuccessPanel/RewardAdOffer false
)"},
    {"a dry tank refuels through the panel's advert, and for coins",
     "secure set SSke 200\n" + kCity + R"(call FuelSystem.OnActiveAdpanel
expect visible /Canvas/RefuelPanel false
set FuelSystem.FuelValue 0.001
drive throttle=1
seconds 1
drive throttle=0
expect prefs int Fuel == 3
expect visible /Canvas/RefuelPanel true
press /Canvas/RefuelPanel/AdvertButton
advert finish
frames 2
expect prefs int Fuel == 2
expect prefs int FuelReward == 2
expect FuelSystem.FuelValue > 99.9
expect visible /Canvas/RefuelPanel false
expect Damage_Manager.CurHealth == 100
expect secure SSke == 200
set FuelSystem.FuelValue 0.001
drive throttle=1
seconds 1
drive throttle=0
expect visible /Canvas/RefuelPanel true
press /Canvas/RefuelPanel/BuyButton
frames 2
expect FuelSystem.FuelValue > 99.9
expect secure SSke == 50
set FuelSystem.FuelValue 0.001
drive throttle=1
seconds 1
drive throttle=0
press /Canvas/RefuelPanel/BuyButton
frames 2
expect visible /Canvas/AdvertMessage true
expect text /Canvas/AdvertMessage "!ﺪﯾﺭﺍﺪﻧ ﯽﻓﺎﮐ ﻪﮑﺳ"
expect prefs int Fuel == 3
expect secure SSke == 50
)"},
};

// Plays one session and reports its output if it fails. The check is an EXPECT, so a failed
// session doesn't keep the ones after it in the table from running.
void Play(const Session& session) {
    // All sessions of a table share one test, so without this trace a failure would not say which
    // of them broke.
    SCOPED_TRACE(session.name);
    const auto outcome = app_test::RunShippedSession(session.script);
    // A failed step shows up here only as a non-zero code; the printed output is what tells which
    // step it was.
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

TEST(AdvertSessions, GarageOffersAndTheNativeCard) {
    for (const Session& session : kGarageSessions) Play(session);
}

TEST(AdvertSessions, DrivingAndParkingOffers) {
    for (const Session& session : kDrivingSessions) Play(session);
}

}  // namespace
}  // namespace driving_test
