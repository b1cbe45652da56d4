// Damage and fuel in the shipped first city with the real car: runs into the perimeter
// wall take the health down in steps and cap the top speed, the repair menu mends it, and
// driving on a nearly empty tank stops the engine until a refuel reward arrives.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/torvel_process.h"

namespace driving_test {
namespace {

// The player spawn sits 20 m in front of the south wall; turned to face it, a start from
// there on full throttle meets the wall within three seconds.
std::string RunAtTheSouthWall(float seconds) {
    return "place VehicleController at /PlayerSpawn\n"
           "set VehicleController.Transform.eulerAngles 0,180,0\n"
           "seconds " + std::to_string(seconds) + "\n";
}

TEST(DamageSession, WallHitsTakeHealthDownInStepsOfTwentyCapTheTopSpeedAndTheRepairMendsIt) {
    std::string script = std::string(app_test::kGarageToFirstCityInDriftMode) +
                         "seconds 1\n"
                         "expect text /Canvas/HealthPercent \"100%\"\n"
                         "expect visible /Canvas/RepairButton false\n"
                         "expect Damage_Manager.CarCurrent_MaxSpeed == 180\n"
                         "drive throttle=1\n";
    const char* const afterHit[] = {
        "expect prefs int CurrentDamage0 == 80\nexpect text /Canvas/HealthPercent \"80%\"\n"
        "expect visible /Canvas/RepairButton true\nexpect VehicleController.topSpeedKmh == 180\n",
        "expect prefs int CurrentDamage0 == 60\nexpect VehicleController.topSpeedKmh == 180\n",
        "expect prefs int CurrentDamage0 == 40\nexpect VehicleController.topSpeedKmh == 63\n"
        "expect /Canvas/HealthBar#Image.color == 0.945098,0.768627,0.058824,1\n",
        "expect prefs int CurrentDamage0 == 20\nexpect VehicleController.topSpeedKmh == 15.12\n"
        "expect visible /Canvas/EngineIcon true\nexpect /Canvas/RepairButton#Animator.enabled == true\n",
    };
    for (const char* check : afterHit) script += RunAtTheSouthWall(3.5f) + check;
    // Capped at 15 km/h the car no longer reaches the wall hard enough to count a hit.
    script += RunAtTheSouthWall(8.0f) +
              "expect VehicleController.speedKmh < 16\n"
              "expect prefs int CurrentDamage0 == 20\n"
              "secure set SSke 100\n"
              "press /Canvas/RepairButton\n"
              "expect visible /Canvas/RepairMenu true\n"
              "expect text /Canvas/RepairMenu/AllCoin \"100\"\n"
              "press /Canvas/RepairMenu/PayButton\n"
              "expect secure SSke == 0\n"
              "expect prefs int CurrentDamage0 == 100\n"
              "expect visible /Canvas/RepairMenu false\n"
              "frames 6\n"
              "expect Damage_Manager.CurHealth == 100\n"
              "expect VehicleController.topSpeedKmh == 180\n"
              "expect VehicleController.repaired == true\n"
              "expect visible /Canvas/RepairButton false\n";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

// Half a unit left burns in 62.5 steps of 0.008: the engine stops on the 63rd moving step.
TEST(FuelSession, DrivingBurnsTheTankUntilTheEngineStopsAndARewardRefuelsIt) {
    const std::string script = std::string("prefs set int Fuel 2\nprefs set float Fuelvalue 0.5\n") +
                               app_test::kGarageToFirstCityInDriftMode +
                               "expect FuelSystem.FuelValue == 0.5\n"
                               "expect /Canvas/FuelGauge#Image.fillAmount == 0.005\n"
                               "seconds 1\n"
                               "expect VehicleController.engineRunning == true\n"
                               "expect prefs float Fuelvalue == 0.5\n"
                               "drive throttle=1\n"
                               "seconds 3\n"
                               "expect prefs int Fuel == 3\n"
                               "expect FuelSystem.FuelValue <= 0\n"
                               "expect VehicleController.engineRunning == false\n"
                               "expect visible /Canvas/RefuelPanel true\n"
                               "drive throttle=0 brake=1\n"
                               "seconds 3\n"
                               "expect VehicleController.speedKmh < 3\n"
                               "drive throttle=1 brake=0\n"
                               "seconds 1\n"
                               "expect VehicleController.speedKmh < 3\n"
                               "prefs set int FuelReward 3\n"
                               "frames 1\n"
                               "expect prefs int FuelReward == 2\n"
                               "expect prefs int Fuel == 2\n"
                               "expect prefs float Fuelvalue == 100\n"
                               "expect visible /Canvas/RefuelPanel false\n"
                               "seconds 1\n"
                               "expect VehicleController.engineRunning == true\n"
                               // Back at the player spawn: the traffic may have closed in around the car.
                               "place VehicleController at /PlayerSpawn\n"
                               "seconds 2\n"
                               "expect VehicleController.speedKmh > 10\n"
                               "expect FuelSystem.FuelValue < 100\n";
    const auto outcome = app_test::RunShippedSession(script);
    EXPECT_EQ(outcome.code, 0) << outcome.out << outcome.err;
}

}  // namespace
}  // namespace driving_test
