// The damage and fuel displays in the shipped layouts that another manager sets up: the
// damage manager finds the car itself, and the level and free-roam layouts add the quick
// body repair.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

// A car saved at 40 % on an emptied tank, carried in from the garage.
std::string FromTheGarage(int mode, const std::string& scene) {
    return "prefs set int CurrentDamage0 40\nprefs set int Fuel 3\nload Garage\nframes 2\nprefs set int GameMode " +
           std::to_string(mode) + "\nprefs set int LevelID 0\ncall Menumanager.downDestroy\nload " + scene + "\n";
}

constexpr const char* kSavedStateShows = R"(seconds 0.5
expect Damage_Manager.GPmanager == null
expect text /Canvas/HealthPercent "40%"
expect text /Canvas/HealthNumber "40/100"
expect visible /Canvas/RepairButton true
expect VehicleController.topSpeedKmh == 63
expect visible /Canvas/RefuelPanel true
expect /Canvas/FuelGauge#Image.fillAmount == 0
)";

constexpr const char* kQuickRepair = R"(expect visible /Canvas/QuickRepairButton false
set VehicleController.repaired false
frames 1
expect visible /Canvas/QuickRepairButton true
secure set SSke 24
press /Canvas/QuickRepairButton
expect secure SSke == 24
expect /Canvas/QuickRepairState#Text.enabled == true
secure set SSke 25
frames 1
press /Canvas/QuickRepairButton
expect secure SSke == 0
expect visible /Canvas/QuickRepairButton false
frames 2
expect VehicleController.repaired == true
expect visible /Canvas/QuickRepairButton false
expect prefs int CurrentDamage0 == 40
)";

TEST(OtherLayoutsDamageSession, EachLayoutShowsTheSavedHealthAndTank) {
    struct Case {
        const char* scene;
        int mode;
        bool quickRepair;
    };
    for (const Case& c : {Case{"Parking", 2, true}, Case{"FreeRoam", 0, true}, Case{"Torvel2City", 1, false}}) {
        SCOPED_TRACE(c.scene);
        std::string script = FromTheGarage(c.mode, c.scene) + kSavedStateShows;
        if (c.quickRepair) script += kQuickRepair;
        const auto outcome = app_test::RunShippedSession(script);
        EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
    }
}

}  // namespace
}  // namespace driving_test
