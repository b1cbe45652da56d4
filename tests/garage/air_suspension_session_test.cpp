// The shipped garage's air-suspension panel through the torvel command: a fresh car's panel,
// adverts counted per mode, installs that need no advert once unlocked, and a swap of modes.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace garage_test {
namespace {

// Plays scripts against the shipped garage, each starting with these lines, which open the
// air-suspension panel. The scripts press buttons, grant or play adverts, and compare the saved
// advert counts and the installed mode with what the panel shows. Simple needs one advert and Pro
// two; the installed mode is saved as 1 for Pro and 2 for Simple. A test passes when its session
// returns code 0, and otherwise prints the session's output and errors.
constexpr const char* kOpen = R"(prefs set int sporti 3
load Garage
frames 1
press /Canvas/UpgradePanel/AirSuspensionButton
)";

TEST(AirSuspensionSession, AFreshCarShowsBothInstallsAndTwoAdvertsForPro) {
    // The expected colours are read from the manager's own PenumaticMenuColors, so recolouring the
    // scene does not break the test. Entry 0 marks a mode that is not installed and entry 2 the
    // button label while nothing is installed; the next test meets their counterparts, 1 and 3.
    // Only the green channel is compared, so each pair has to differ in green for the check to
    // tell them apart. Closing the panel must bring back both the upgrade panel and the car
    // selection that opening it hid.
    const auto outcome = app_test::RunShippedSession(std::string(kOpen) + R"(
expect visible /Canvas/AirSuspensionMenu true
expect visible /Canvas/UpgradePanel false
expect visible /Canvas/CarSelection false
expect prefs int Pro_PenumaticAds_View0 == 0
expect prefs int Simple_PenumaticAds_View0 == 0
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/InstallButton true
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/InstalledMark false
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/InstallButton true
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/InstalledMark false
expect text /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded/Count "2"
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded true
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/AdvertsNeeded true
expect /Canvas/AirSuspensionMenu/ProMode#Image.color.g == {SportiManager.PenumaticMenuColors[0].g}
expect /Canvas/UpgradePanel/AirSuspensionButton/Label#Text.color.g == {SportiManager.PenumaticMenuColors[2].g}
press /Canvas/AirSuspensionMenu/CloseButton
expect visible /Canvas/AirSuspensionMenu false
expect visible /Canvas/UpgradePanel true
expect visible /Canvas/CarSelection true
)");
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// The rewarded adverts' grant is SetPenumaticMode with the advert's number.
TEST(AirSuspensionSession, OneAdvertUnlocksSimpleAndTwoUnlockProThenInstallsSwapForNothing) {
    // Argument 2 counts an advert for Simple and 1 for Pro. After the first Pro grant the panel
    // still asks for one more, so pressing install leaves the saved mode at 2; after the second
    // grant the same press changes it to 1. Going back to Simple needs no new advert, because its
    // count of 1 is kept through the swap. The closing call with 5 matches neither mode and must
    // leave the counts at 2 and 1.
    const auto outcome = app_test::RunShippedSession(std::string(kOpen) + R"(
call SportiManager.SetPenumaticMode 2
expect prefs int Simple_PenumaticAds_View0 == 1
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/AdvertsNeeded false
press /Canvas/AirSuspensionMenu/SimpleMode/Card/InstallButton
expect prefs int Penumatic_Installed0 == 2
expect /TuningShop/Sounds/AirInstallSound#AudioSource.isPlaying == true
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/InstallButton false
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/InstalledMark true
expect /Canvas/AirSuspensionMenu/SimpleMode#Image.color.g == {SportiManager.PenumaticMenuColors[1].g}
expect /Canvas/UpgradePanel/AirSuspensionButton/Label#Text.color.g == {SportiManager.PenumaticMenuColors[3].g}

call SportiManager.SetPenumaticMode 1
expect text /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded/Count "1"
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded true
press /Canvas/AirSuspensionMenu/ProMode/Card/InstallButton
expect prefs int Penumatic_Installed0 == 2
call SportiManager.SetPenumaticMode 1
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded false
press /Canvas/AirSuspensionMenu/ProMode/Card/InstallButton
expect prefs int Penumatic_Installed0 == 1
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/InstalledMark true
expect visible /Canvas/AirSuspensionMenu/SimpleMode/Card/InstallButton true
expect /Canvas/AirSuspensionMenu/ProMode#Image.color.g == {SportiManager.PenumaticMenuColors[1].g}
expect /Canvas/AirSuspensionMenu/SimpleMode#Image.color.g == {SportiManager.PenumaticMenuColors[0].g}
press /Canvas/AirSuspensionMenu/SimpleMode/Card/InstallButton
expect prefs int Penumatic_Installed0 == 2
call SportiManager.SetPenumaticMode 5
expect prefs int Pro_PenumaticAds_View0 == 2
expect prefs int Simple_PenumaticAds_View0 == 1
)");
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// The installs ask the garage's rewarded advert: only one watched to its end counts, for the
// mode whose button asked, and an early close counts nothing.
TEST(AirSuspensionSession, InstallsAskForTheirAdvertAndCountOnlyOnesWatchedToTheEnd) {
    // Here the counts change through the adverts themselves and not by a direct call. Closing the
    // Simple advert early leaves both counts at 0. Two finished Pro adverts take its count from 0
    // to 1 to 2, and the third press then installs at once with no advert showing. The counts are
    // read two frames after each advert ends, so the result has time to reach the panel.
    const auto outcome = app_test::RunShippedSession(std::string(kOpen) + R"(
frames 2
press /Canvas/AirSuspensionMenu/SimpleMode/Card/InstallButton
expect Ads.showing == true
advert close
frames 2
expect Ads.showing == false
expect prefs int Simple_PenumaticAds_View0 == 0
expect prefs int Pro_PenumaticAds_View0 == 0
press /Canvas/AirSuspensionMenu/ProMode/Card/InstallButton
expect Ads.showing == true
advert finish
frames 2
expect prefs int Pro_PenumaticAds_View0 == 1
expect prefs int Simple_PenumaticAds_View0 == 0
expect text /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded/Count "1"
press /Canvas/AirSuspensionMenu/ProMode/Card/InstallButton
expect Ads.showing == true
advert finish
frames 2
expect prefs int Pro_PenumaticAds_View0 == 2
expect visible /Canvas/AirSuspensionMenu/ProMode/Card/AdvertsNeeded false
press /Canvas/AirSuspensionMenu/ProMode/Card/InstallButton
expect Ads.showing == false
expect prefs int Penumatic_Installed0 == 1
)");
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace garage_test
